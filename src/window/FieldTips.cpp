#include "FieldTips.h"

#include <QCursor>
#include <QLineEdit>
#include <QToolTip>

void ShowReadingInToolTip(QLineEdit* Field, TFieldKind Kind)
{
    // The field's text in the 8-bit form that Create reads.
    const auto Update = [Field, Kind] {
        QString Tip = PlainToolTip(FieldReadingTip(Kind, Field->text().toLocal8Bit().toStdString()));
        Field->setToolTip(Tip);
        return Tip;
    };
    Update();
    QObject::connect(Field, &QLineEdit::textChanged, Field, Update);
    // Where the pointer rests on the field, the tooltip follows the typing:
    // Qt hides a tooltip at every key, and the new reading comes up at once
    // where Qt puts a tooltip, beside the pointer. It goes as soon as the
    // pointer leaves the field.
    QObject::connect(Field, &QLineEdit::textEdited, Field, [Field, Update] {
        const QString Tip = Update();
        if (Field->underMouse()) QToolTip::showText(QCursor::pos(Field->screen()), Tip, Field, Field->rect());
    });
}

QString PlainToolTip(std::string_view Tip)
{
    QString Html = QString::fromLocal8Bit(Tip.data(), static_cast<qsizetype>(Tip.size())).toHtmlEscaped();
    Html.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style='white-space:pre'>") + Html + QStringLiteral("</p>");
}
