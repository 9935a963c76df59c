#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where a tooltip of Size goes beside Field (all in global coordinates): to
// the right of the field, as near its top as it can be without covering any
// of Others (the window's other fields and buttons) and within Screen. Where
// no place is free, at the field's top; where the screen ends, moved left
// as far as it takes to fit.
QRect ToolTipPlace(const QRect& Field, QSize Size, const QList<QRect>& Others, const QRect& Screen);

// Shows Tip for Source (the field or a part of it, whose rectangle the
// pointer must stay in) beside Field, clear of the field's neighbours: the
// other line edits and buttons of its parent widget.
void ShowToolTipBeside(QWidget* Field, QWidget* Source, const QString& Tip);

// Shows Source's own tooltip beside Field whenever the pointer rests on
// Source, in place of Qt's tooltip below the pointer.
void KeepToolTipBeside(QWidget* Field, QWidget* Source);
