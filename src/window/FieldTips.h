#pragma once

#include "FieldReadingTip.h"

#include <QString>

#include <string_view>

class QLineEdit;

// Keeps Field's tooltip saying what Create reads from its text
// (FieldReadingTip for a field of Kind), and shows it at once, as each key
// changes the text, while the pointer rests on the field.
void ShowReadingInToolTip(QLineEdit* Field, TFieldKind Kind);

// A tooltip that shows Tip as it is, line by line: Qt would take some plain
// texts for rich text.
QString PlainToolTip(std::string_view Tip);
