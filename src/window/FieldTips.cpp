#include "FieldTips.h"

#include "ToolTipBeside.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <string>

namespace {

// The reading alone, without what the angle's tooltip adds.
std::string ReadingText(const TFieldReading& Reading)
{
    std::string Text = Reading.Value;
    for (const std::string& Note : Reading.Notes) Text += "\n" + Note;
    return Text;
}

// The button that the field shows for the mark.
QToolButton* MarkButton(const QAction* Mark)
{
    for (QObject* const Object : Mark->associatedObjects()) {
        if (auto* const Button = qobject_cast<QToolButton*>(Object)) return Button;
    }
    return nullptr;
}

} // namespace

QAction* ShowReadingInToolTip(QLineEdit* Field, TFieldKind Kind)
{
    // The style's own warning icon, which the field draws at its small icon
    // size; the text keeps clear of it while it shows.
    QAction* const Mark =
        Field->addAction(Field->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, Field),
                         QLineEdit::TrailingPosition);
    Mark->setObjectName(Field->objectName() + QStringLiteral("Mark"));
    Mark->setText(QStringLiteral("Reads otherwise"));
    QToolButton* const Button = MarkButton(Mark);
    if (Button != nullptr) KeepToolTipBeside(Field, Button);
    KeepToolTipBeside(Field, Field);

    // The field's text in the 8-bit form that Create reads.
    const auto Update = [Field, Kind, Mark, Button] {
        const std::string Text = Field->text().toLocal8Bit().toStdString();
        QString Tip = PlainToolTip(FieldReadingTip(Kind, Text));
        Field->setToolTip(Tip);
        const TFieldReading Reading = ReadFieldText(Kind, Text);
        const std::string Said = ReadingText(Reading);
        Mark->setToolTip(PlainToolTip(Said));
        if (Button != nullptr)
            Button->setAccessibleDescription(
                QString::fromLocal8Bit(Said.data(), static_cast<qsizetype>(Said.size())));
        Mark->setVisible(!Reading.Notes.empty());
        return Tip;
    };
    Update();
    QObject::connect(Field, &QLineEdit::textChanged, Field, Update);
    // Where the pointer rests on the field, the tooltip follows the typing:
    // Qt hides a tooltip at every key, and the new reading comes up at once
    // beside the field. It goes as soon as the pointer leaves the field.
    QObject::connect(Field, &QLineEdit::textEdited, Field, [Field, Update] {
        const QString Tip = Update();
        if (Field->underMouse()) ShowToolTipBeside(Field, Field, Tip);
    });
    return Mark;
}

QString PlainToolTip(std::string_view Tip)
{
    QString Html = QString::fromLocal8Bit(Tip.data(), static_cast<qsizetype>(Tip.size())).toHtmlEscaped();
    Html.replace(u'\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style='white-space:pre'>") + Html + QStringLiteral("</p>");
}
