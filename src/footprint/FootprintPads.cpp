#include "FootprintPads.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The typedef form: only it takes __extension__, which keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 TWide; // NOLINT(modernize-use-using)

// A thousandth of an inch is 25400 nm: 254 times 10^2.
constexpr std::int64_t NanometresPerThousandth = 25400;
constexpr unsigned ThousandthFactor = 254;
constexpr std::int64_t ThousandthPowerOfTen = 2;
// The largest power of ten below 2^64.
constexpr int MaxUnsignedDigits = 19;

std::uint64_t DigitsValue(std::string_view Digits)
{
    std::uint64_t Value = 0;
    for (const char C : Digits) Value = Value * 10 + static_cast<std::uint64_t>(C - '0');
    return Value;
}

std::int64_t Saturated(bool Negative, TWide Magnitude)
{
    constexpr auto Max = static_cast<TWide>(std::numeric_limits<std::int64_t>::max());
    if (Negative) {
        if (Magnitude > Max) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(Magnitude);
    }
    if (Magnitude > Max) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(Magnitude);
}

// The values that listings hold, of few digits with a small exponent, in
// integers: a million pads are read in a blink. Beyond that, none.
constexpr std::size_t MostFewDigits = 17;
constexpr std::int64_t LeastFewExponent = -18;
constexpr std::int64_t MostFewExponent = 2;

std::optional<std::int64_t> FewDigitsNanometres(const TExactDecimal& Thousandths)
{
    if (Thousandths.Digits.size() > MostFewDigits || Thousandths.Exponent < LeastFewExponent ||
        Thousandths.Exponent > MostFewExponent)
        return std::nullopt;
    // Below 10^17 times 25400 times 100: far inside 128 bits.
    TWide Magnitude = TWide{DigitsValue(Thousandths.Digits)} * NanometresPerThousandth;
    if (Thousandths.Exponent >= 0) {
        for (std::int64_t Power = 0; Power < Thousandths.Exponent; ++Power) Magnitude *= 10;
        return Saturated(Thousandths.Negative, Magnitude);
    }
    std::uint64_t Divisor = 1;
    for (std::int64_t Power = Thousandths.Exponent; Power < 0; ++Power) Divisor *= 10;
    TWide Quotient = Magnitude / Divisor;
    const TWide Twice = (Magnitude % Divisor) * 2;
    // To the nearest, ties to even.
    if (Twice > Divisor || (Twice == Divisor && (Quotient & 1) != 0)) ++Quotient;
    return Saturated(Thousandths.Negative, Quotient);
}

[[noreturn]] void Refuse(const TListingPad& Pad, const std::string& What)
{
    throw EListingReadError("Line " + std::to_string(Pad.Line) + ": " + What);
}

// The most negative value, which has no negation, saturates.
std::int64_t Negated(std::int64_t Value)
{
    return Value == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                             : -Value;
}

std::string Number(std::int64_t Value)
{
    return std::to_string(Value);
}

const std::string& RangeText()
{
    static const std::string Text = MillimetreText(MaxFootprintNanometres) + " mm";
    return Text;
}

} // namespace

std::int64_t NanometresOfThousandths(const TExactDecimal& Thousandths)
{
    if (const std::optional<std::int64_t> Few = FewDigitsNanometres(Thousandths)) return *Few;
    // Thousandths times 254 times 10^2, exactly: Digits times 10^Shift,
    // which has Order digits before the point (none, or only zeros after
    // it, where Order is not above zero).
    // Exponents this far out leave no doubt, and keep the sum below within
    // 64 bits.
    constexpr std::int64_t FarExponent = std::int64_t{1} << 62;
    if (Thousandths.IsZero() || Thousandths.Exponent < -FarExponent) return 0;
    if (Thousandths.Exponent > MaxUnsignedDigits) return Saturated(Thousandths.Negative, ~TWide{0});
    const TExactDecimal Product = MultipliedBy(Thousandths, ThousandthFactor);
    const std::string_view Digits = Product.Digits;
    const std::int64_t Order =
        static_cast<std::int64_t>(Digits.size()) + Product.Exponent + ThousandthPowerOfTen;
    // From 10^19 on, beyond the 64-bit range; below 10^-1, below one half.
    if (Order > MaxUnsignedDigits) return Saturated(Product.Negative, ~TWide{0});
    if (Order < 0) return 0;
    const auto Whole = static_cast<std::size_t>(Order);
    if (Whole >= Digits.size()) {
        TWide Magnitude = DigitsValue(Digits);
        for (std::size_t Zero = Digits.size(); Zero < Whole; ++Zero) Magnitude *= 10;
        return Saturated(Product.Negative, Magnitude);
    }
    // Rounded to the nearest, ties to even. The digits end in a non-zero
    // one, so that the fraction is exactly one half only where it is "5".
    TWide Magnitude = DigitsValue(Digits.substr(0, Whole));
    const std::string_view Fraction = Digits.substr(Whole);
    const bool Half = Fraction == "5";
    if (Fraction.front() > '5' || (Fraction.front() == '5' && !Half) || (Half && (Magnitude & 1) != 0))
        ++Magnitude;
    return Saturated(Product.Negative, Magnitude);
}

char* WriteMillimetreText(char* Out, std::int64_t Nanometres)
{
    constexpr std::uint64_t PerMillimetre = 1000000;
    constexpr int FractionPlaces = 6;
    // The magnitude, also of the most negative value.
    const bool Negative = Nanometres < 0;
    const std::uint64_t Magnitude = Negative ? std::uint64_t{0} - static_cast<std::uint64_t>(Nanometres)
                                             : static_cast<std::uint64_t>(Nanometres);
    if (Negative) *Out++ = '-';
    Out = std::to_chars(Out, Out + MillimetreTextRoom - 1, Magnitude / PerMillimetre).ptr;
    std::uint64_t Fraction = Magnitude % PerMillimetre;
    if (Fraction == 0) return Out;
    int Places = FractionPlaces;
    while (Fraction % 10 == 0) {
        Fraction /= 10;
        --Places;
    }
    *Out++ = '.';
    for (int Place = Places; Place-- > 0;) {
        Out[Place] = static_cast<char>('0' + Fraction % 10);
        Fraction /= 10;
    }
    return Out + Places;
}

std::string MillimetreText(std::int64_t Nanometres)
{
    char Text[MillimetreTextRoom];
    return {Text, WriteMillimetreText(Text, Nanometres)};
}

TNanometrePad CheckedNanometrePad(const TListingPad& Pad)
{
    if (Pad.Shape != 1)
        Refuse(Pad, "the shape is " + Number(Pad.Shape) + ", a footprint pad here is round (shape 1)");
    if (Pad.SizeX != Pad.SizeY)
        Refuse(Pad, "the pad is " + Number(Pad.SizeX) + " wide and " + Number(Pad.SizeY) +
                        " high, a round pad has one size");
    if (Pad.SizeX <= 0) Refuse(Pad, "the pad size " + Number(Pad.SizeX) + " is not above zero");
    if (Pad.HoleSize <= 0) Refuse(Pad, "the hole size " + Number(Pad.HoleSize) + " is not above zero");
    if (Pad.HoleSize >= Pad.SizeX)
        Refuse(Pad, "the hole size " + Number(Pad.HoleSize) + " is not smaller than the pad size " +
                        Number(Pad.SizeX));
    if (Pad.Field7 != 1)
        Refuse(Pad, "field 7 is " + Number(Pad.Field7) + ", a plated through-hole pad has 1 there");
    if (Pad.Layer != 13)
        Refuse(Pad, "the layer is " + Number(Pad.Layer) + ", a through-hole pad is on all layers (13)");

    const std::int64_t Size = std::int64_t{Pad.SizeX} * NanometresPerThousandth;
    if (Size > MaxFootprintNanometres)
        Refuse(Pad, "the pad size " + Number(Pad.SizeX) + " is beyond the " + RangeText() +
                        " that a footprint holds");
    const std::int64_t X = NanometresOfThousandths(Pad.X);
    const std::int64_t Y = NanometresOfThousandths(Pad.Y);
    if (X < -MaxFootprintNanometres || X > MaxFootprintNanometres)
        Refuse(Pad, "X lies beyond the " + RangeText() + " from the origin that a footprint holds");
    if (Y < -MaxFootprintNanometres || Y > MaxFootprintNanometres)
        Refuse(Pad, "Y lies beyond the " + RangeText() + " from the origin that a footprint holds");
    const TNanometrePad Placed{X, -Y, Size, std::int64_t{Pad.HoleSize} * NanometresPerThousandth};
    if (!WithinFootprintReach(Placed))
        Refuse(Pad, "the pad reaches beyond the " + RangeText() + " from the origin that a footprint holds");
    return Placed;
}

bool WithinFootprintReach(const TNanometrePad& Pad)
{
    const std::int64_t Radius = Pad.Size / 2;
    const auto Far = [](std::int64_t Coordinate) { return Coordinate < 0 ? -Coordinate : Coordinate; };
    return Far(Pad.X) + Radius <= MaxFootprintNanometres && Far(Pad.Y) + Radius <= MaxFootprintNanometres;
}

const std::string& FootprintRangeText()
{
    return RangeText();
}

std::vector<TNanometrePad> NanometrePads(std::span<const TListingPad> Pads)
{
    std::vector<TNanometrePad> Result;
    Result.reserve(Pads.size());
    for (const TListingPad& Pad : Pads) Result.push_back(NanometrePadOf(Pad));
    return Result;
}

TNanometrePad NanometrePadOf(const TListingPad& Pad)
{
    return {NanometresOfThousandths(Pad.X), Negated(NanometresOfThousandths(Pad.Y)),
            std::int64_t{Pad.SizeX} * NanometresPerThousandth,
            std::int64_t{Pad.HoleSize} * NanometresPerThousandth};
}

std::int64_t WithinFootprintRange(std::int64_t Nanometres)
{
    return std::clamp(Nanometres, -MaxFootprintNanometres, MaxFootprintNanometres);
}
