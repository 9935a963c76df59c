#pragma once

#include <QString>

#include <exception>
#include <string>
#include <string_view>

class QWidget;

// The application's title: the executable's file name without its folder,
// cut at its first point, every character after the first in lower case.
QString ApplicationTitle(const QString& ExecutablePath);

// The message shown for Error: its own, or "Out of memory" when memory ran
// out.
std::string ErrorMessage(const std::exception& Error);

// The error box's text: the message, with a full stop appended when its last
// character has a higher code than the full stop.
std::string ErrorBoxText(std::string_view Message);

// Shows the modal error box for Error: stop icon, one OK button, the
// application's title. Returns when the user has closed it.
void ShowErrorBox(QWidget* Parent, const std::exception& Error);
