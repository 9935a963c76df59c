#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

class TListingPane;

// What assistive tools read of the listing pane: the accessible interface
// that Qt gives a plain text pane (role, states, the text and the editing
// of it), with the pane's lines as lines. The pane holds many lines to a
// block (PaneText.h); here each line is what a block is to Qt's own: the
// text's line breaks read as '\n', and sentences, paragraphs and words end
// at a line's end, as they do in a document of one block per line.
class TListingPaneAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit TListingPaneAccessible(TListingPane* Pane);

    // Makes the pane's accessible interface this one, for every pane.
    static void Install();

    QString text(QAccessible::Text Type) const override;
    void setText(QAccessible::Text Type, const QString& Text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType Type) override;

    // QAccessibleTextInterface
    void selection(int SelectionIndex, int* StartOffset, int* EndOffset) const override;
    int selectionCount() const override;
    void addSelection(int StartOffset, int EndOffset) override;
    void removeSelection(int SelectionIndex) override;
    void setSelection(int SelectionIndex, int StartOffset, int EndOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int Position) override;
    QString text(int StartOffset, int EndOffset) const override;
    QString textBeforeOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* StartOffset,
                             int* EndOffset) const override;
    QString textAfterOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* StartOffset,
                            int* EndOffset) const override;
    QString textAtOffset(int Offset, QAccessible::TextBoundaryType Boundary, int* StartOffset,
                         int* EndOffset) const override;
    int characterCount() const override;
    QRect characterRect(int Offset) const override;
    int offsetAtPoint(const QPoint& Point) const override;
    void scrollToSubstring(int StartIndex, int EndIndex) override;
    QString attributes(int Offset, int* StartOffset, int* EndOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int StartOffset, int EndOffset) override;
    void insertText(int Offset, const QString& Text) override;
    void replaceText(int StartOffset, int EndOffset, const QString& Text) override;

private:
    TListingPane* Pane() const;
    // The caret moved to Offset, as QTextCursor::setPosition() moves it: an
    // offset out of the text leaves it where it was.
    QTextCursor CursorAt(int Offset) const;
    QTextCursor Range(int StartOffset, int EndOffset) const;
    // The piece of the given boundary that holds the position.
    QPair<int, int> PieceAt(int Position, QAccessible::TextBoundaryType Boundary) const;
    QString Piece(QPair<int, int> Piece, int* StartOffset, int* EndOffset) const;
};
