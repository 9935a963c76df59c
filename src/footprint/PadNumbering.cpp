#include "PadNumbering.h"

#include "NumberingError.h"

#include <charconv>
#include <string_view>

namespace {

// Grid packages leave out the letters that read like digits or each other.
constexpr std::string_view GridLetters = "ABCDEFGHJKLMNPRTUVWY";

std::string Quoted(TNumberingOrder Order)
{
    return "\"" + std::string(NumberingOrderName(Order)) + "\"";
}

std::optional<TPadRows> RowsOf(std::span<const TNanometrePad> Pads, TNumberingOrder Order,
                               std::optional<std::size_t> Columns)
{
    if (Columns) {
        std::optional<TPadRows> Rows = PadRowsOf(Pads.size(), *Columns);
        if (!Rows)
            throw ENumberingError("the " + std::to_string(Pads.size()) + " pads make no whole rows of " +
                                  std::to_string(*Columns) + " pads");
        return Rows;
    }
    std::optional<TPadRows> Rows = FindPadRows(Pads);
    if (!Rows && Order != TNumberingOrder::Rows)
        throw ENumberingError("these pads make no whole rows, so only the numbering " +
                              Quoted(TNumberingOrder::Rows) + " takes them, not " + Quoted(Order));
    return Rows;
}

// Whether running from From to To turns clockwise about Inside, seen from
// the top with Y pointing down. Doubles: the sign is all that counts, and
// it is only in doubt where the lines are nearly one.
bool Clockwise(const TNanometrePad& From, const TNanometrePad& To, const TNanometrePad& Inside)
{
    const double AlongX = static_cast<double>(To.X - From.X);
    const double AlongY = static_cast<double>(To.Y - From.Y);
    const double InsideX = static_cast<double>(Inside.X - From.X);
    const double InsideY = static_cast<double>(Inside.Y - From.Y);
    return AlongX * InsideY - AlongY * InsideX > 0;
}

} // namespace

TPadNumbering::TPadNumbering(std::span<const TNanometrePad> Pads, TNumberingOrder Order,
                             std::int64_t FirstNumber, std::optional<std::size_t> Columns)
    : Order_(Order), FirstNumber_(FirstNumber), Count_(Pads.size()), Rows_(RowsOf(Pads, Order, Columns))
{
    if (Order_ != TNumberingOrder::Around || Count_ == 0) return;
    const TPadRows Shape = *Rows_;
    if (Shape.Rows == 2) {
        LinesAreColumns_ = false;
    } else if (Shape.Columns == 2) {
        LinesAreColumns_ = true;
    } else if (Shape.Rows == 1 || Shape.Columns == 1) {
        return; // one line, numbered along it
    } else {
        throw ENumberingError("the numbering " + Quoted(Order_) +
                              " takes two lines of pads or one, these are " + std::to_string(Shape.Rows) +
                              " rows of " + std::to_string(Shape.Columns));
    }
    // The first line's first and last pads, and the other line's first.
    const std::size_t Last = LinesAreColumns_ ? Count_ - 2 : Shape.Columns - 1;
    const std::size_t OtherFirst = LinesAreColumns_ ? 1 : Shape.Columns;
    OtherLineFirst_ = Clockwise(Pads[0], Pads[Last], Pads[OtherFirst]);
    PinOne_ = OtherLineFirst_ ? OtherFirst : 0;
}

std::size_t TPadNumbering::AroundPlace(std::size_t Line, std::size_t Along) const
{
    const std::size_t Length = LinesAreColumns_ ? Rows_->Rows : Rows_->Columns;
    const bool First = (Line == 0) != OtherLineFirst_;
    return First ? Along : Length + (Length - 1 - Along);
}

std::size_t TPadNumbering::Place(std::size_t Index) const
{
    if (!Rows_ || Rows_->Columns == 0) return Index;
    const std::size_t Columns = Rows_->Columns;
    const std::size_t RowCount = Rows_->Rows;
    const std::size_t Row = Index / Columns;
    const std::size_t Column = Index % Columns;
    switch (Order_) {
    case TNumberingOrder::Rows:
    case TNumberingOrder::Grid:
        return Index;
    case TNumberingOrder::Columns:
        return Column * RowCount + Row;
    case TNumberingOrder::RowsSnake:
        return Row * Columns + (Row % 2 == 0 ? Column : Columns - 1 - Column);
    case TNumberingOrder::ColumnsSnake:
        return Column * RowCount + (Column % 2 == 0 ? Row : RowCount - 1 - Row);
    case TNumberingOrder::Around:
        if (RowCount != 2 && Columns != 2) return Index;
        return LinesAreColumns_ ? AroundPlace(Column, Row) : AroundPlace(Row, Column);
    }
    return Index;
}

std::string TPadNumbering::Text(std::size_t Index) const
{
    char Text[NumberTextRoom];
    return {Text, WriteText(Index, Text)};
}

char* TPadNumbering::WriteText(std::size_t Index, char* Out) const
{
    std::int64_t Number = FirstNumber_ + static_cast<std::int64_t>(Place(Index));
    if (Order_ == TNumberingOrder::Grid) {
        const std::size_t Columns = Rows_->Columns;
        for (const char Letter : GridRowLetters(Index / Columns)) *Out++ = Letter;
        Number = FirstNumber_ + static_cast<std::int64_t>(Index % Columns);
    }
    return std::to_chars(Out, Out + 24, Number).ptr;
}

std::vector<std::string> PadNumberTexts(const TPadNumbering& Numbering)
{
    std::vector<std::string> Texts;
    Texts.reserve(Numbering.Count());
    for (std::size_t Index = 0; Index < Numbering.Count(); ++Index) Texts.push_back(Numbering.Text(Index));
    return Texts;
}

std::string GridRowLetters(std::size_t Row)
{
    // Counting without a zero: A ... Y, AA ... AY, BA ...
    std::string Letters;
    std::size_t Rest = Row + 1;
    while (Rest > 0) {
        --Rest;
        Letters.insert(Letters.begin(), GridLetters[Rest % GridLetters.size()]);
        Rest /= GridLetters.size();
    }
    return Letters;
}
