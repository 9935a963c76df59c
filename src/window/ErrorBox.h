#pragma once

#include "ErrorBoxText.h"

#include <QString>

#include <exception>

class QWidget;

// The application's title: the executable's file name without its folder,
// cut at its first point, every character after the first in lower case.
QString ApplicationTitle(const QString& ExecutablePath);

// Shows the modal error box for Error: stop icon, one OK button, the
// application's title. Returns when the user has closed it.
void ShowErrorBox(QWidget* Parent, const std::exception& Error);
