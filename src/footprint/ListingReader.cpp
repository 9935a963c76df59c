#include "ListingReader.h"

#include "PadListingFormat.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::size_t PadLineFields = 8;

// What each field of the pad line is, for the messages.
constexpr std::array<std::string_view, PadLineFields> FieldNames = {
    "field 1 (X)",         "field 2 (Y)", "field 3 (pad width)", "field 4 (pad height)", "field 5 (shape)",
    "field 6 (hole size)", "field 7",     "field 8 (layer)",
};

// Exponents are held below 10^18 in magnitude, the exponent written and the
// value's alike (after the fraction digits are counted in), so that a value
// read is written again with an exponent that reads, and the sums stay far
// inside 64 bits.
constexpr std::size_t MaxExponentDigits = 18;
constexpr std::int64_t ExponentLimit = 1000000000000000000;

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

bool AllDigits(std::string_view Text)
{
    if (Text.empty()) return false;
    for (const char C : Text)
        if (!IsDigit(C)) return false;
    return true;
}

std::string_view WithoutLeadingZeros(std::string_view Digits)
{
    const std::size_t First = Digits.find_first_not_of('0');
    return First == std::string_view::npos ? std::string_view() : Digits.substr(First);
}

[[noreturn]] void Fail(std::size_t Line, std::string_view What)
{
    std::string Message = "Line " + std::to_string(Line) + ": ";
    Message += What;
    throw EListingReadError(Message);
}

std::string Quoted(std::string_view Text)
{
    return "\"" + std::string(Text) + "\"";
}

enum class EDecimalReading { Read, NotADecimal, ExponentOutOfRange };

// Where the first '.' or ',' stands; a loop, which is quicker than a search
// for either character at every place.
std::size_t SeparatorOf(std::string_view Text)
{
    for (std::size_t Index = 0; Index < Text.size(); ++Index)
        if (Text[Index] == '.' || Text[Index] == ',') return Index;
    return std::string_view::npos;
}

// Reads "-" digits [separator digits] ["E" ["-"] digits], the separator a
// point or a comma, into its exact value with no leading or trailing zeros
// in the digits (zero has none and is never negative).
EDecimalReading ReadExactDecimal(std::string_view Text, TExactDecimal& Value)
{
    bool Negative = false;
    if (!Text.empty() && Text.front() == '-') {
        Negative = true;
        Text.remove_prefix(1);
    }
    std::string_view ExponentText;
    bool NegativeExponent = false;
    if (const std::size_t E = Text.find('E'); E != std::string_view::npos) {
        ExponentText = Text.substr(E + 1);
        Text = Text.substr(0, E);
        if (!ExponentText.empty() && ExponentText.front() == '-') {
            NegativeExponent = true;
            ExponentText.remove_prefix(1);
        }
        if (!AllDigits(ExponentText)) return EDecimalReading::NotADecimal;
    }
    std::string_view Whole = Text;
    std::string_view Fraction;
    if (const std::size_t Separator = SeparatorOf(Text); Separator != std::string_view::npos) {
        Whole = Text.substr(0, Separator);
        Fraction = Text.substr(Separator + 1);
        if (!AllDigits(Fraction)) return EDecimalReading::NotADecimal;
    }
    if (!AllDigits(Whole)) return EDecimalReading::NotADecimal;

    const std::string_view ExponentDigits = WithoutLeadingZeros(ExponentText);
    if (ExponentDigits.size() > MaxExponentDigits) return EDecimalReading::ExponentOutOfRange;
    std::int64_t Exponent = 0;
    for (const char C : ExponentDigits) Exponent = Exponent * 10 + (C - '0');
    if (NegativeExponent) Exponent = -Exponent;

    std::string Digits;
    Digits.reserve(Whole.size() + Fraction.size());
    Digits.append(WithoutLeadingZeros(Whole));
    Digits.append(Fraction);
    TExactDecimal Read =
        MakeExactDecimal(Negative, Digits, Exponent - static_cast<std::int64_t>(Fraction.size()));
    if (Read.Exponent <= -ExponentLimit || Read.Exponent >= ExponentLimit)
        return EDecimalReading::ExponentOutOfRange;
    Value = std::move(Read);
    return EDecimalReading::Read;
}

enum class EIntegerReading { Read, NotAnInteger, OutOfRange };

// Reads ["-"] digits as a 32-bit integer.
EIntegerReading ReadExactInteger(std::string_view Text, std::int32_t& Value)
{
    bool Negative = false;
    if (!Text.empty() && Text.front() == '-') {
        Negative = true;
        Text.remove_prefix(1);
    }
    if (!AllDigits(Text)) return EIntegerReading::NotAnInteger;
    const std::string_view Digits = WithoutLeadingZeros(Text);
    // Eleven digits are beyond the range whatever they are.
    if (Digits.size() > 10) return EIntegerReading::OutOfRange;
    std::int64_t Magnitude = 0;
    for (const char C : Digits) Magnitude = Magnitude * 10 + (C - '0');
    const std::int64_t Signed = Negative ? -Magnitude : Magnitude;
    if (Signed < std::numeric_limits<std::int32_t>::min() ||
        Signed > std::numeric_limits<std::int32_t>::max())
        return EIntegerReading::OutOfRange;
    Value = static_cast<std::int32_t>(Signed);
    return EIntegerReading::Read;
}

// A listing's lines as ListingTextLines cuts them, which takes one CR
// before each LF as part of the line break: a line that still ends in a CR
// had two.
class TListingLines {
public:
    TListingLines(std::size_t Count, const TListingLineAt& LineAt) : Count_(Count), LineAt_(LineAt) {}

    std::size_t Count() const { return Count_; }

    // The line of this number (from 1), which must exist.
    std::string_view operator[](std::size_t Number) const
    {
        const std::string_view Line = LineAt_(Number - 1);
        if (Line.ends_with('\r')) Fail(Number, "the line ends in two carriage returns");
        return Line;
    }

private:
    std::size_t Count_;
    const TListingLineAt& LineAt_;
};

bool IsBlank(std::string_view Line)
{
    return Line.find_first_not_of(' ') == std::string_view::npos;
}

// The one of the record's three lines that is not a pad line or a name line
// but a line that opens or ends records: a record cut short.
void RefuseRecordKeyword(std::size_t Number, std::string_view Line, std::string_view Expected)
{
    if (Line == PadRecordOpening || Line == PadListingTrailer)
        Fail(Number, "expected " + std::string(Expected) + ", found " + Quoted(Line));
}

TListingPad ReadPadLine(std::size_t Number, std::string_view Line)
{
    if (Line.empty()) Fail(Number, "expected a record's pad line, found an empty line");
    RefuseRecordKeyword(Number, Line, "a record's pad line");
    if (Line.front() == ' ') Fail(Number, "the pad line starts with a space");
    if (Line.back() == ' ') Fail(Number, "the pad line ends with a space");
    // One pass over the characters: a million pad lines are read in a blink.
    // The line neither starts nor ends with a space, so an empty field lies
    // between two spaces.
    std::array<std::string_view, PadLineFields> Fields;
    std::size_t Count = 0;
    for (std::size_t Start = 0, Index = 0; Index <= Line.size(); ++Index) {
        if (Index < Line.size() && Line[Index] != ' ') continue;
        if (Index == Start) Fail(Number, "the pad line has more than one space between two fields");
        if (Count < PadLineFields) Fields[Count] = Line.substr(Start, Index - Start);
        ++Count;
        Start = Index + 1;
    }
    if (Count != PadLineFields)
        Fail(Number, "a pad line has " + std::to_string(PadLineFields) + " fields, this one has " +
                         std::to_string(Count));

    TListingPad Pad;
    Pad.Line = Number;
    const std::array<TExactDecimal*, 2> Centre = {&Pad.X, &Pad.Y};
    for (std::size_t Index = 0; Index < Centre.size(); ++Index) {
        switch (ReadExactDecimal(Fields[Index], *Centre[Index])) {
        case EDecimalReading::Read:
            break;
        case EDecimalReading::NotADecimal:
            Fail(Number, std::string(FieldNames[Index]) + " is not a decimal number such as -71.5 or 1.5E-5");
        case EDecimalReading::ExponentOutOfRange:
            Fail(Number, "the exponent of " + std::string(FieldNames[Index]) + " is out of range");
        }
    }
    const std::array<std::int32_t*, 6> Integers = {&Pad.SizeX,    &Pad.SizeY,  &Pad.Shape,
                                                   &Pad.HoleSize, &Pad.Field7, &Pad.Layer};
    for (std::size_t Index = 0; Index < Integers.size(); ++Index) {
        const std::size_t Field = Centre.size() + Index;
        switch (ReadExactInteger(Fields[Field], *Integers[Index])) {
        case EIntegerReading::Read:
            break;
        case EIntegerReading::NotAnInteger:
            Fail(Number, std::string(FieldNames[Field]) + " is not a whole number such as 62 or -5");
        case EIntegerReading::OutOfRange:
            Fail(Number, std::string(FieldNames[Field]) + " is beyond the range of 32-bit integers");
        }
    }
    return Pad;
}

} // namespace

std::vector<TListingPad> ReadListingPads(std::span<const std::string_view> RawLines)
{
    std::vector<TListingPad> Pads;
    ReadListingPadsInto(
        RawLines.size(), [RawLines](std::size_t Index) { return RawLines[Index]; },
        [&Pads](TListingPad&& Pad) { Pads.push_back(std::move(Pad)); });
    return Pads;
}

void ReadListingPadsInto(std::size_t LineCount, const TListingLineAt& LineAt, const TListingPadTaker& Take)
{
    const TListingLines Lines(LineCount, LineAt);
    const std::string Header = Quoted(PadListingHeader);
    const std::string Trailer = Quoted(PadListingTrailer);
    if (Lines.Count() == 0) Fail(1, "expected " + Header + ", the listing is empty");
    if (Lines[1] != PadListingHeader) Fail(1, "expected " + Header);

    std::size_t Number = 2;
    for (;;) {
        if (Number > Lines.Count()) Fail(Number, "the listing ends without " + Trailer);
        const std::string_view Opening = Lines[Number];
        if (Opening == PadListingTrailer) break;
        if (Opening != PadRecordOpening)
            Fail(Number, "expected " + Quoted(PadRecordOpening) + " or " + Trailer);
        if (Number + 1 > Lines.Count())
            Fail(Number + 1, "the listing ends inside a record, expected its pad line");
        TListingPad Pad = ReadPadLine(Number + 1, Lines[Number + 1]);
        if (Number + 2 > Lines.Count())
            Fail(Number + 2, "the listing ends inside a record, expected its name line");
        const std::string_view Name = Lines[Number + 2];
        RefuseRecordKeyword(Number + 2, Name, "a record's name line");
        Pad.Name = Name;
        Take(std::move(Pad));
        Number += 3;
    }
    // A pane that ends in an empty line is saved with an empty line after the
    // trailer: blank lines there are no part of the listing.
    while (++Number <= Lines.Count())
        if (!IsBlank(Lines[Number])) Fail(Number, "nothing may follow " + Trailer);
}
