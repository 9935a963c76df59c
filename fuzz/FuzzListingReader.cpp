// ReadListingPads on arbitrary bytes cut into lines as the programs cut a
// listing's text (ListingTextLines). It either
// refuses them with a message naming a line, or reads pads whose lines are
// pad lines of the input; each exact value has no leading or trailing zeros
// and reads back equal from its own canonical text. CheckedNanometrePad
// either refuses a pad naming its line or accepts them all, each coordinate
// within half a nanometre of the value times 25400; then both footprints,
// in every numbering and with either origin, hold one pad for each record,
// or the numbering refuses the pads (never in rows), or pin 1 as the origin
// puts a pad beyond the range.
#include "Footprint.h"
#include "FootprintPads.h"
#include "FuzzCheck.h"
#include "ListingReader.h"
#include "ListingTextLines.h"
#include "NumberingError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The value as the reader's own grammar writes it: "-" digits "E" exponent.
std::string CanonicalText(const TExactDecimal& Value)
{
    if (Value.Digits.empty()) return "0";
    return (Value.Negative ? "-" : "") + Value.Digits + "E" + std::to_string(Value.Exponent);
}

bool Normalised(const TExactDecimal& Value)
{
    if (Value.Digits.empty()) return !Value.Negative && Value.Exponent == 0;
    return Value.Digits.front() != '0' && Value.Digits.back() != '0' &&
           Value.Digits.find_first_not_of("0123456789") == std::string::npos;
}

TExactDecimal ReadAgain(const TExactDecimal& Value)
{
    const std::string PadLine = CanonicalText(Value) + " 0 62 62 1 42 1 13";
    const std::string_view Lines[] = {"PCB FILE 4", "FP", PadLine, "0", "ENDPCB"};
    return ReadListingPads(Lines).at(0).X;
}

std::size_t Occurrences(std::string_view Text, std::string_view Part)
{
    std::size_t Count = 0;
    for (std::size_t At = Text.find(Part); At != std::string_view::npos; At = Text.find(Part, At + 1))
        ++Count;
    return Count;
}

void CheckNanometres(const TExactDecimal& Value)
{
    const std::int64_t Nanometres = NanometresOfThousandths(Value);
    const long double Exact = std::strtold(CanonicalText(Value).c_str(), nullptr) * 25400.0L;
    // Where a long double holds the value to well below a nanometre.
    if (std::fabs(Exact) < 1e12L)
        Require(std::fabs(static_cast<long double>(Nanometres) - Exact) <= 0.5L + 1e-6L,
                "nanometres within half a nanometre of the value", CanonicalText(Value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
    const std::vector<std::string_view> Lines = ListingTextLines(Input);
    std::vector<TListingPad> Pads;
    try {
        Pads = ReadListingPads(Lines);
    } catch (const EListingReadError& Error) {
        Require(std::string_view(Error.what()).starts_with("Line "), "a refusal names a line", Error.what());
        return 0;
    }
    for (const TListingPad& Pad : Pads) {
        Require(Pad.Line >= 3 && Pad.Line <= Lines.size(), "a pad's line is in the listing");
        Require(Lines[Pad.Line - 2] == "FP", "a pad line follows \"FP\"");
        for (const TExactDecimal* Value : {&Pad.X, &Pad.Y}) {
            Require(Normalised(*Value), "exact values without leading or trailing zeros",
                    CanonicalText(*Value));
            Require(ReadAgain(*Value) == *Value, "an exact value reads back from its canonical text",
                    CanonicalText(*Value));
            CheckNanometres(*Value);
        }
    }
    try {
        for (const TListingPad& Pad : Pads) static_cast<void>(CheckedNanometrePad(Pad));
    } catch (const EListingReadError& Error) {
        Require(std::string_view(Error.what()).starts_with("Line "), "a refused pad names its line",
                Error.what());
        return 0;
    }
    // Every numbering, with pin 1 at the origin and the listing's; the
    // drawing and the checks along with them.
    for (const TNumberingOrder Order : NumberingOrders) {
        for (const bool ListingOrigin : {false, true}) {
            TFootprintOptions Options;
            Options.Numbering = Order;
            Options.ListingOrigin = ListingOrigin;
            try {
                const std::string Kicad = TFootprint(TFootprintFormat::Kicad, "Fuzz", Lines, Options).Text();
                const std::string Geda = TFootprint(TFootprintFormat::Geda, "Fuzz", Lines, Options).Text();
                Require(Occurrences(Kicad, "(pad \"") == Pads.size(), "one KiCad pad for each record");
                Require(Occurrences(Geda, "\tPin[") == Pads.size(), "one gEDA pin for each record");
            } catch (const ENumberingError&) {
                Require(Order != TNumberingOrder::Rows, "rows number any pads");
            } catch (const EListingReadError& Error) {
                Require(!ListingOrigin &&
                            std::string_view(Error.what()).ends_with("from pin 1 that a footprint holds"),
                        "only pads beyond the range from pin 1 are refused once checked", Error.what());
            }
        }
    }
    return 0;
}
