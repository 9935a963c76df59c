#include "FieldReadingTip.h"

#include "DecimalFormat.h"
#include "ErrorBoxText.h"
#include "ExactDecimal.h"
#include "NumberReading.h"
#include "RowDirection.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The value comes from the readers themselves. What the lines after it say
// comes from a scan of the text by the readers' own rules (ReadDecimal and
// ReadInteger in NumberReading): where the reading stops, and which of the
// sign, the point and the exponent it had read by then.

namespace {

// The shortest digits that read back as Value.
TExactDecimal DecimalOfDouble(double Value)
{
    char Buffer[64];
    const std::to_chars_result Written =
        std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::scientific);
    std::string_view Text(Buffer, static_cast<std::size_t>(Written.ptr - Buffer));
    const bool Negative = Text.front() == '-';
    if (Negative) Text.remove_prefix(1);
    const std::size_t Mark = Text.find('e');
    std::string_view Exponent = Text.substr(Mark + 1);
    if (Exponent.front() == '+') Exponent.remove_prefix(1);
    int Power = 0;
    std::from_chars(Exponent.data(), Exponent.data() + Exponent.size(), Power);
    std::string Digits(Text.substr(0, Mark));
    std::int64_t Places = 0;
    if (Digits.size() > 1) {
        Digits.erase(1, 1); // the point after the first digit
        Places = static_cast<std::int64_t>(Digits.size()) - 1;
    }
    return MakeExactDecimal(Negative, Digits, Power - Places);
}

TExactDecimal DecimalOfInteger(std::int64_t Value)
{
    const std::string Digits = std::to_string(Value < 0 ? -Value : Value);
    return MakeExactDecimal(Value < 0, Digits, 0);
}

// Thousandths of an inch in millimetres: times 254, divided by 10^4.
TExactDecimal Millimetres(const TExactDecimal& Thousandths)
{
    TExactDecimal Product = MultipliedBy(Thousandths, 254);
    if (!Product.IsZero()) Product.Exponent -= 4;
    return Product;
}

// In the listing's layout, with the sign in front.
std::string Layout(const TExactDecimal& Number)
{
    if (Number.IsZero()) return "0";
    std::string Text(Number.Digits.size() + DecimalLayoutRoom + 1, '\0');
    char* Out = Text.data();
    if (Number.Negative) *Out++ = '-';
    const auto Exponent = static_cast<int>(Number.Exponent + static_cast<std::int64_t>(Number.Digits.size()));
    Text.resize(static_cast<std::size_t>(WriteDecimalLayout(Out, Number.Digits, Exponent) - Text.data()));
    return Text;
}

bool IsOne(const TExactDecimal& Number)
{
    return Number.Digits == "1" && Number.Exponent == 0;
}

std::string InDegrees(const TExactDecimal& Angle)
{
    return Layout(Angle) + (IsOne(Angle) ? " degree" : " degrees");
}

std::string ReadsAs(TFieldKind Kind, const TExactDecimal& Value)
{
    std::string Number = "reads as " + Layout(Value);
    switch (Kind) {
    case TFieldKind::Count:
        return Number;
    case TFieldKind::Degrees:
        return "reads as " + InDegrees(Value);
    case TFieldKind::Thousandths:
    case TFieldKind::WholeThousandths:
        break;
    }
    return Number + (IsOne(Value) ? " thousandth" : " thousandths") + " of an inch (" +
           Layout(Millimetres(Value)) + " mm)";
}

// Characters of 8-bit text in UTF-8, the form the fields' text takes here:
// a quote is cut between characters, never inside one.
constexpr std::size_t MostQuoted = 12;

bool StartsCharacter(char C)
{
    return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
}

bool IsControl(char C)
{
    return static_cast<unsigned char>(C) < 0x20 || C == 0x7F;
}

// Text between quotes, with its control characters written as \t, \n, \r
// or \xHH, so that a line break in a field does not break the tooltip's
// lines. Cut marks text left out after it, CutBefore text left out before.
std::string Quoted(std::string_view Text, bool Cut, bool CutBefore)
{
    std::string Quote = CutBefore ? "\"..." : "\"";
    for (const char C : Text) {
        if (!IsControl(C)) {
            Quote += C;
        } else if (C == '\t') {
            Quote += "\\t";
        } else if (C == '\n') {
            Quote += "\\n";
        } else if (C == '\r') {
            Quote += "\\r";
        } else {
            constexpr char Hex[] = "0123456789ABCDEF";
            const auto Code = static_cast<unsigned char>(C);
            Quote += "\\x";
            Quote += Hex[Code >> 4];
            Quote += Hex[Code & 0xF];
        }
    }
    return Quote + (Cut ? "...\"" : "\"");
}

// Text, or its first MostQuoted characters.
std::string Quote(std::string_view Text)
{
    std::size_t Characters = 0;
    for (std::size_t Index = 0; Index < Text.size(); ++Index) {
        if (StartsCharacter(Text[Index]) && ++Characters > MostQuoted)
            return Quoted(Text.substr(0, Index), true, false);
    }
    return Quoted(Text, false, false);
}

// Text, or its last MostQuoted characters.
std::string QuoteEnd(std::string_view Text)
{
    std::size_t Characters = 0;
    for (std::size_t Index = Text.size(); Index-- > 0;) {
        if (StartsCharacter(Text[Index]) && ++Characters == MostQuoted && Index > 0)
            return Quoted(Text.substr(Index), false, true);
    }
    return Quoted(Text, false, false);
}

std::string JoinWithAnd(const std::vector<std::string>& Parts)
{
    std::string Text;
    for (std::size_t Index = 0; Index < Parts.size(); ++Index) {
        if (Index > 0) Text += Index + 1 == Parts.size() ? " and " : ", ";
        Text += Parts[Index];
    }
    return Text;
}

// "the reading stops at "mm" after "2.54", and the rest is ignored"
std::string StopLine(std::string_view Text, const TNumberScan& Scan)
{
    const char At = Text[Scan.Stop];
    std::string What;
    if (At == ' ')
        What = "the blank";
    else if (At == '\t')
        What = "the tab";
    else if (IsControl(At))
        What = "a control character";
    else
        What = Quote(Text.substr(Scan.Stop));
    const std::string_view Read = Text.substr(Scan.Start, Scan.Stop - Scan.Start);
    const std::string Where = Read.empty() ? "before any digit" : "after " + QuoteEnd(Read);
    return "the reading stops at " + What + " " + Where + ", and the rest is ignored";
}

// "an empty field reads as 0" and the like, for a text with nothing to read.
std::string NothingLine(std::string_view Text, const TNumberScan& Scan)
{
    if (Text.empty()) return "an empty field reads as 0";
    if (Scan.Sign != 0) return "a sign with no number after it reads as 0";
    return "a field of blanks reads as 0";
}

// The reading stopped at what would begin a hexadecimal number: "$" or "x"
// at the start (after any sign), or "x" after a lone "0".
bool LooksHexadecimal(std::string_view Text, const TNumberScan& Scan)
{
    const char At = Text[Scan.Stop];
    std::string_view Read = Text.substr(Scan.Start, Scan.Stop - Scan.Start);
    if (Scan.Sign != 0) Read.remove_prefix(1);
    if (At == '$') return Read.empty();
    return (At == 'x' || At == 'X') && (Read.empty() || Read == "0");
}

// The hint for the character that stopped the reading, where one helps.
void AddStopHint(std::string_view Text, const TNumberScan& Scan, bool Decimal,
                 std::vector<std::string>& Lines)
{
    const char At = Text[Scan.Stop];
    if (At == '\t' && Scan.Stop == Scan.Start && Scan.Sign == 0)
        Lines.emplace_back("only blanks are skipped before the number");
    else if (!Decimal && Scan.Sign != 0 && (At == '$' || At == 'x' || At == 'X'))
        Lines.emplace_back("a hexadecimal number takes no sign");
    else if (!Decimal && (At == '.' || At == ',' || At == 'e' || At == 'E'))
        Lines.emplace_back("this field takes whole numbers only");
    else if (Decimal && At == ',')
        Lines.emplace_back("only a point separates the decimals");
    else if (Decimal && (At == 'e' || At == 'E'))
        Lines.push_back("\"" + std::string(1, At) + "\" must be followed by the exponent's digits");
    else if (Decimal && LooksHexadecimal(Text, Scan))
        Lines.emplace_back("only the whole-number fields read hexadecimal numbers");
}

void DescribeDecimal(std::string_view Text, double Value, std::vector<std::string>& Lines)
{
    const TDecimalScan Scan = ScanDecimal(Text);
    const std::string Digits = std::string(Scan.Digits) + std::string(Scan.Decimals);
    TExactDecimal Typed; // the number as the reader takes the digits it read
    if (Scan.Stop == Text.size() && !Scan.Whole) {
        Lines.push_back(NothingLine(Text, Scan));
    } else if (!Scan.Whole) {
        Lines.push_back(StopLine(Text, Scan));
        std::vector<std::string> Dropped;
        if (Scan.Sign == '-') Dropped.emplace_back("the minus sign");
        if (!Scan.Decimals.empty()) Dropped.emplace_back("the decimal point");
        if (Scan.Exponent) Dropped.emplace_back("the exponent");
        if (Digits.empty())
            Lines.emplace_back("there are no digits before it, so it reads as 0");
        else if (!Dropped.empty())
            Lines.push_back("so the digits read count as a whole number, without " + JoinWithAnd(Dropped));
        AddStopHint(Text, Scan, true, Lines);
        Typed = MakeExactDecimal(false, Digits, 0);
    } else if (Digits.empty()) {
        Lines.emplace_back("the number has no digits, so it reads as 0");
    } else {
        Typed = MakeExactDecimal(Scan.Sign == '-', Digits,
                                 std::int64_t{ExponentOf(Scan)} -
                                     static_cast<std::int64_t>(Scan.Decimals.size()));
    }
    const TExactDecimal Shown = DecimalOfDouble(Value);
    if (Typed != Shown) {
        Lines.emplace_back(Shown.IsZero()
                               ? "too small for the field, so it reads as 0"
                               : "rounded to a number that the field holds (about 16 significant digits)");
    }
}

std::string Hexadecimal(std::int64_t Value)
{
    char Buffer[24];
    const std::to_chars_result Written = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, 16);
    std::string Text(Buffer, Written.ptr);
    for (char& C : Text) {
        if (C >= 'a' && C <= 'f') C = static_cast<char>(C - 'a' + 'A');
    }
    return Text;
}

// The digits as the number they stand for is written: without leading zeros
// ("0" for none), hexadecimal digits in upper case as Hexadecimal writes them.
std::string CanonicalDigits(std::string_view Digits)
{
    const std::size_t First = Digits.find_first_not_of('0');
    if (First == std::string_view::npos) return "0";
    std::string Text(Digits.substr(First));
    for (char& C : Text) {
        if (C >= 'a' && C <= 'f') C = static_cast<char>(C - 'a' + 'A');
    }
    return Text;
}

void DescribeInteger(std::string_view Text, std::int32_t Value, std::vector<std::string>& Lines)
{
    const TIntegerScan Scan = ScanInteger(Text);
    const std::int64_t Magnitude = Value < 0 ? -static_cast<std::int64_t>(Value) : Value;
    if (!Scan.Prefix.empty()) {
        if (Scan.Digits.empty()) {
            Lines.push_back(Quote(Scan.Prefix) +
                            " starts a hexadecimal number, but no hexadecimal digit follows, "
                            "so it reads as 0");
            return;
        }
        Lines.push_back(QuoteEnd(Text.substr(Scan.Start, Scan.Stop - Scan.Start)) +
                        " is a hexadecimal number");
        if (!Scan.Whole) Lines.push_back(StopLine(Text, Scan));
        if (CanonicalDigits(Scan.Digits) != Hexadecimal(Magnitude))
            Lines.push_back("beyond the largest number that the field holds, " + std::to_string(Value));
        return;
    }
    if (Scan.Whole && Scan.Digits.empty()) {
        Lines.push_back(NothingLine(Text, Scan));
        return;
    }
    if (!Scan.Whole) {
        Lines.push_back(StopLine(Text, Scan));
        if (Scan.Digits.empty())
            Lines.emplace_back("there are no digits before it, so it reads as 0");
        else if (Scan.Sign == '-')
            Lines.emplace_back("so the digits read count without the minus sign");
        AddStopHint(Text, Scan, false, Lines);
    }
    if (!Scan.Digits.empty() && CanonicalDigits(Scan.Digits) != std::to_string(Magnitude))
        Lines.push_back(std::string(Value < 0 ? "below the smallest" : "beyond the largest") +
                        " number that the field holds, " + std::to_string(Value));
}

// Which way the rows run: the rule, and where the angle reads, that angle's
// direction of a row from +X.
void DescribeAngle(std::string_view Text, std::vector<std::string>& Lines)
{
    Lines.emplace_back("at 0 degrees a row runs along +Y and the rows stack along +X; positive angles turn "
                       "from +Y towards +X");
    double Angle = 0;
    try {
        Angle = ReadDecimal(Text);
    } catch (const std::exception&) {
        return;
    }
    if (const std::optional<double> FromX = RowAngleFromX(Angle)) {
        Lines.push_back("so at " + InDegrees(DecimalOfDouble(Angle)) + " a row runs at " +
                        InDegrees(DecimalOfDouble(*FromX)) + " from +X, counted towards +Y");
    }
}

std::string Joined(const std::vector<std::string>& Lines)
{
    std::string Text;
    for (const std::string& Line : Lines) {
        if (!Text.empty()) Text += '\n';
        Text += Line;
    }
    return Text;
}

} // namespace

TFieldReading ReadFieldText(TFieldKind Kind, std::string_view Text)
{
    std::vector<std::string> Lines;
    if (Kind == TFieldKind::Thousandths || Kind == TFieldKind::Degrees) {
        double Value = 0;
        try {
            Value = ReadDecimal(Text);
        } catch (const std::exception& Error) {
            // The words of the error box that Create would show.
            return {"Create stops with the error \"" + ErrorBoxText(ErrorMessage(Error)) + "\"",
                    {"the number is too large for the field"}};
        }
        Lines.push_back(ReadsAs(Kind, DecimalOfDouble(Value)));
        DescribeDecimal(Text, Value, Lines);
    } else {
        const std::int32_t Value = ReadInteger(Text);
        Lines.push_back(ReadsAs(Kind, DecimalOfInteger(Value)));
        DescribeInteger(Text, Value, Lines);
    }
    TFieldReading Reading{std::move(Lines.front()), {}};
    Reading.Notes.assign(std::make_move_iterator(Lines.begin() + 1), std::make_move_iterator(Lines.end()));
    return Reading;
}

std::string FieldReadingTip(TFieldKind Kind, std::string_view Text)
{
    TFieldReading Reading = ReadFieldText(Kind, Text);
    Reading.Notes.insert(Reading.Notes.begin(), std::move(Reading.Value));
    if (Kind == TFieldKind::Degrees) DescribeAngle(Text, Reading.Notes);
    return Joined(Reading.Notes);
}
