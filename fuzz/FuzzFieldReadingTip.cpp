// The fields' tooltips on arbitrary bytes, for every kind of field. The
// value that a tooltip names reads back as the reader's own result (to the
// last bit for a decimal), or the tooltip names the reader's error; the
// millimetres are the thousandths times 0.0254; every line has text; and a
// tooltip of UTF-8 text is UTF-8 itself, however its quotes are cut.
#include "ArrayParameters.h"
#include "ErrorBoxText.h"
#include "FieldReadingTip.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace {

// Looks at the byte pattern alone, not at the code points it encodes. Check applies the same test
// to the input and to the tooltip, so both are held to one definition; empty text passes.
bool IsUtf8(std::string_view Text)
{
    for (std::size_t I = 0; I < Text.size();) {
        const auto Lead = static_cast<unsigned char>(Text[I]);
        // The lead byte's high bits give the sequence length: 0xE2 shifted right by 4 is 0xE, so 3
        // bytes. A stray continuation byte such as 0x80 matches no pattern and gets 0.
        const std::size_t Length = Lead < 0x80           ? 1
                                   : (Lead >> 5) == 0x6  ? 2
                                   : (Lead >> 4) == 0xE  ? 3
                                   : (Lead >> 3) == 0x1E ? 4
                                                         : 0;
        // Must come before the inner loop, which would otherwise index past the end of a sequence
        // cut short.
        if (Length == 0 || I + Length > Text.size()) return false;
        for (std::size_t J = 1; J < Length; ++J) {
            if ((static_cast<unsigned char>(Text[I + J]) & 0xC0) != 0x80) return false;
        }
        I += Length;
    }
    return true;
}

// The number after "reads as " and the rest of the first line.
std::string_view NumberOf(std::string_view Tip, std::string_view& Rest)
{
    constexpr std::string_view Prefix = "reads as ";
    Require(Tip.substr(0, Prefix.size()) == Prefix, "the tooltip opens with the reading", Tip);
    Tip.remove_prefix(Prefix.size());
    // A character not found gives npos, the largest value, so the minimum is whichever delimiter
    // exists. "reads as 100 of an inch (2.54 mm)" yields "100", and Rest keeps its leading space,
    // which CheckMillimetres searches for.
    const std::size_t End = std::min(Tip.find(' '), Tip.find('\n'));
    Rest = End == std::string_view::npos ? std::string_view() : Tip.substr(End);
    return Tip.substr(0, End);
}

template <typename TNumber>
TNumber NumberValue(std::string_view Number)
{
    TNumber Value = 0;
    const std::from_chars_result Read = std::from_chars(Number.data(), Number.data() + Number.size(), Value);
    // The end pointer is compared too, because from_chars stops quietly at the first character it
    // can't use and would accept "12x" as 12.
    Require(Read.ec == std::errc() && Read.ptr == Number.data() + Number.size(), "the value is a number",
            Number);
    return Value;
}

// The millimetres after the thousandths shown as Thousandths.
void CheckMillimetres(std::string_view Thousandths, std::string_view Rest)
{
    constexpr std::string_view Open = " of an inch (";
    const std::size_t At = Rest.find(Open);
    Require(At != std::string_view::npos, "a distance has its millimetres", Rest);
    Rest.remove_prefix(At + Open.size());
    const std::size_t End = Rest.find(" mm)");
    Require(End != std::string_view::npos, "the millimetres end the first line", Rest);
    const long double Millimetres = NumberValue<long double>(Rest.substr(0, End));
    const long double Want = NumberValue<long double>(Thousandths) * 0.0254L;
    // The tolerance is relative and finer than a double resolves, hence long double throughout.
    // For zero thousandths it shrinks to zero, so the millimetres must be exactly 0.
    Require(std::fabs(Millimetres - Want) <= 1e-17L * std::fabs(Want),
            "the millimetres are the thousandths times 0.0254", Rest);
}

void Check(TFieldKind Kind, std::string_view Text)
{
    const std::string Tip = FieldReadingTip(Kind, Text);
    // Emptiness is tested first because front() and back() need a character. An empty line can
    // only be at the start, at the end or between two adjacent newlines.
    Require(!Tip.empty() && Tip.front() != '\n' && Tip.back() != '\n' &&
                Tip.find("\n\n") == std::string::npos,
            "every line of the tooltip has text", Tip);
    if (IsUtf8(Text)) Require(IsUtf8(Tip), "a tooltip of UTF-8 text is UTF-8", Tip);

    std::string_view Rest;
    if (Kind == TFieldKind::Thousandths || Kind == TFieldKind::Degrees) {
        double Value = 0;
        // Only the reader's call is inside the try, so an exception thrown elsewhere isn't
        // mistaken for its error.
        try {
            Value = ReadDecimal(Text);
        } catch (const std::exception& Error) {
            const std::string Opening =
                "Create stops with the error \"" + ErrorBoxText(ErrorMessage(Error)) + "\"";
            Require(Tip.substr(0, Opening.size()) == Opening, "the tooltip names the reader's error", Tip);
            return;
        }
        const std::string_view Number = NumberOf(Tip, Rest);
        const double Shown = NumberValue<double>(Number);
        // Zero is compared by value because -0.0 and 0.0 differ in their bits; any other value
        // must match bit for bit.
        Require(Value == 0 ? Shown == 0
                           : std::bit_cast<std::uint64_t>(Shown) == std::bit_cast<std::uint64_t>(Value),
                "the value shown reads back as the reader's result", Tip);
        if (Kind == TFieldKind::Thousandths) CheckMillimetres(Number, Rest);
        return;
    }
    const std::int32_t Value = ReadInteger(Text);
    const std::string_view Number = NumberOf(Tip, Rest);
    // Wider than the reader's result, so 2147483648 shown for -2147483648 parses and then fails
    // the comparison.
    std::int64_t Shown = 0;
    const std::from_chars_result Read = std::from_chars(Number.data(), Number.data() + Number.size(), Shown);
    Require(Read.ec == std::errc() && Read.ptr == Number.data() + Number.size() && Shown == Value,
            "the value shown is the reader's result", Tip);
    if (Kind == TFieldKind::WholeThousandths) CheckMillimetres(Number, Rest);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // The view carries its length, so zero bytes inside the input reach the readers and no
    // terminator is needed.
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    for (const TFieldKind Kind :
         {TFieldKind::Thousandths, TFieldKind::Degrees, TFieldKind::Count, TFieldKind::WholeThousandths})
        Check(Kind, Text);
    return 0;
}
