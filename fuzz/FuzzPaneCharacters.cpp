// The pane's character conversions, eight and sixteen units at a time, on
// arbitrary text at any alignment, against the same conversions one
// character at a time: a created listing's bytes to the pane's text, pasted
// text to the pane's text, the pane's text to the clipboard and to the
// listing's lines. The first byte chooses the alignment and how many of the
// pane's breaks came before; every other byte is one unit of the text,
// mostly the characters that the conversions treat apart, so that they fall
// at every place of a step.
#include "FuzzCheck.h"
#include "PaneCharacterReferences.h"
#include "PaneCharacters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::array<char16_t, 16> Special{
    u'\n',     u'\r',     LineSeparator, ParagraphSeparator, FrameStart, FrameEnd,  u'\uFDD2', NoBreakSpace,
    u'\xD83D', u'\xDE00', u'\u0080',     u'\u00E9',          u'\uFFFF',  u'\u2027', u'\u007F', u'\0'};

// A byte as a unit: ASCII as it is below 0xC0, one of the special units above.
char16_t Unit(std::uint8_t Byte)
{
    return Byte < 0xC0 ? static_cast<char16_t>(Byte & 0x7F) : Special[Byte & 0x0F];
}

TPaneBreaks BreaksAfter(std::size_t Taken)
{
    TPaneBreaks Breaks;
    for (std::size_t Index = 0; Index < Taken; ++Index) Breaks.Next();
    return Breaks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0) return 0;
    const std::size_t Alignment = Data[0] & 0x07;
    const std::size_t Taken = (Data[0] >> 3) % LinesPerBlock + (Data[0] >= 0x80 ? LinesPerBlock - 32 : 0);
    ++Data;
    --Size;

    // The bytes as a created listing's, at the chosen alignment.
    const std::string Bytes =
        std::string(Alignment, 'x') + std::string(reinterpret_cast<const char*>(Data), Size);
    const std::string_view Listing = std::string_view(Bytes).substr(Alignment);
    TPaneBreaks Plain = BreaksAfter(Taken);
    TPaneBreaks Stepped = BreaksAfter(Taken);
    Require(ListingToPane(Listing, Stepped) == PlainListingToPane(Listing, Plain),
            "a listing's bytes widen as one byte at a time");
    Require(BreaksUntilBlock(Stepped) == BreaksUntilBlock(Plain),
            "the listing leaves the breaks as one at a time");

    // The bytes as units, at the chosen alignment.
    std::u16string Units(Alignment, u'x');
    for (std::size_t Index = 0; Index < Size; ++Index) Units += Unit(Data[Index]);
    const std::u16string_view Text = std::u16string_view(Units).substr(Alignment);
    Plain = BreaksAfter(Taken);
    Stepped = BreaksAfter(Taken);
    Require(PastedToPane(Text, Stepped) == PlainPastedToPane(Text, Plain),
            "pasted text converts as one unit at a time");
    Require(BreaksUntilBlock(Stepped) == BreaksUntilBlock(Plain),
            "a paste leaves the breaks as one at a time");
    Require(Copied(Text) == PlainCopied(Text), "a copy converts as one unit at a time");
    Require(PaneToLines(Text) == PlainPaneToLines(Text), "the pane's lines read as one character at a time");
    return 0;
}
