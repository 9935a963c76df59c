#pragma once

#include "FieldReadingTip.h"

#include <QString>

#include <string_view>

class QAction;
class QLineEdit;

// Keeps Field's tooltip saying what Create reads from its text
// (FieldReadingTip for a field of Kind), and shows it at once, as each key
// changes the text, while the pointer rests on the field. The tooltip
// stands to the right of the field, clear of the other fields and buttons.
//
// While the text reads as something other than it looks (ReadFieldText has
// notes), a warning mark shows inside the field at its end, whose own
// tooltip and accessible description give the reading; returns the mark.
QAction* ShowReadingInToolTip(QLineEdit* Field, TFieldKind Kind);

// A tooltip that shows Tip as it is, line by line: Qt would take some plain
// texts for rich text.
QString PlainToolTip(std::string_view Tip);
