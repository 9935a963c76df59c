#include "PaneCharacters.h"

#include "CaseName.h"
#include "PaneCharacterReferences.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// The references themselves, on texts whose conversion is known.
TEST(PaneCharacterReferencesTest, GiveTheKnownTexts)
{
    TPaneBreaks Breaks;
    EXPECT_EQ(PlainListingToPane("a\nb\n\xC3", Breaks), u"a\u2028b\u2028\u00C3");
    EXPECT_EQ(PlainPastedToPane(u"a\r\nb\rc\u2029d\uFDD0e\uFDD1f\uFDD2\u2028", Breaks),
              u"a\u2028b\u2028c\u2028d\u2028e\u2028f\uFDD2\u2028");
    EXPECT_EQ(PlainCopied(u"a\u2028b\u2029c\uFDD0d\uFDD1e\u00A0f\u2027\uFDD2"),
              u"a\nb\nc\nd\ne f\u2027\uFDD2");
    EXPECT_EQ(PlainPaneToLines(u"a\u2028\u00E9\u2029\U0001F600\xD83D"),
              "a\n\xC3\xA9\n\xF0\x9F\x98\x80\xEF\xBF\xBD");
    // The 128th break starts a new block.
    TPaneBreaks Block;
    const std::u16string Lines = PlainListingToPane(std::string(LinesPerBlock + 1, '\n'), Block);
    EXPECT_EQ(Lines.find(u'\n'), LinesPerBlock - 1);
    EXPECT_EQ(Lines.find(u'\n', LinesPerBlock), std::u16string::npos);
    EXPECT_EQ(BreaksUntilBlock(Block), LinesPerBlock - 1);
}

// The lengths, alignments and positions where a conversion eight or sixteen
// units at a time meets its ends: every length up to 40, the text starting
// at each of eight addresses, the special unit at the last, first and
// second unit of an 8- or 16-unit step.
constexpr std::size_t MostLength = 40;
constexpr std::size_t Alignments = 8;
constexpr std::array<std::size_t, 6> Positions{7, 8, 9, 15, 16, 17};
// Breaks already taken before the text: the next block starts at once, in
// the first step, or far beyond the text.
constexpr std::array<std::size_t, 4> BreaksBefore{0, 100, LinesPerBlock - 2, LinesPerBlock - 1};

TPaneBreaks BreaksAfter(std::size_t Taken)
{
    TPaneBreaks Breaks;
    for (std::size_t Index = 0; Index < Taken; ++Index) Breaks.Next();
    return Breaks;
}

// Filler as Fill repeated, Special written from Position on, cut to Length.
template <typename TString>
TString Text(std::size_t Length, const TString& Fill, std::size_t Position, const TString& Special)
{
    TString Result;
    while (Result.size() < Length) Result += Fill;
    Result.resize(Length);
    if (Position < Length) Result.replace(Position, Length - Position, Special.substr(0, Length - Position));
    return Result;
}

// Calls Check with every text of Special in one of Fills at the places
// above, at each alignment, and with where it is; stops at the first fatal
// failure.
template <typename TChar, typename TCheck>
void AtEveryPlace(std::initializer_list<std::basic_string<TChar>> Fills,
                  const std::basic_string<TChar>& Special, TCheck&& Check)
{
    for (const std::basic_string<TChar>& Fill : Fills) {
        for (std::size_t Length = 0; Length <= MostLength; ++Length) {
            for (const std::size_t Position : Positions) {
                const std::basic_string<TChar> Chars = Text(Length, Fill, Position, Special);
                for (std::size_t Alignment = 0; Alignment < Alignments; ++Alignment) {
                    const std::basic_string<TChar> Buffer = std::basic_string<TChar>(Alignment, 'x') + Chars;
                    Check(std::basic_string_view<TChar>(Buffer).substr(Alignment),
                          "length " + std::to_string(Length) + ", at " + std::to_string(Position) +
                              ", aligned " + std::to_string(Alignment));
                    if (testing::Test::HasFatalFailure()) return;
                }
            }
        }
    }
}

// Convert and Plain give the same text from the same breaks, after each
// number of breaks before, and leave the breaks alike.
template <typename TText, typename TConvert, typename TPlain>
void ExpectAlikeAfterEveryBreaks(TText Text, const std::string& Where, TConvert Convert, TPlain Plain)
{
    for (const std::size_t Taken : BreaksBefore) {
        TPaneBreaks PlainBreaks = BreaksAfter(Taken);
        TPaneBreaks SteppedBreaks = BreaksAfter(Taken);
        ASSERT_EQ(Convert(Text, SteppedBreaks), Plain(Text, PlainBreaks))
            << Where << ", after " << Taken << " breaks";
        ASSERT_EQ(BreaksUntilBlock(SteppedBreaks), BreaksUntilBlock(PlainBreaks))
            << Where << ", after " << Taken << " breaks";
    }
}

struct TUnitsCase {
    const char* Name;
    std::u16string Special;
};

class PaneUnitsTest : public testing::TestWithParam<TUnitsCase> {};

// Pasting, copying and reading the pane's lines give what the references give,
// unit for unit, and leave the breaks where the references leave them.
TEST_P(PaneUnitsTest, AsOneUnitAtATime)
{
    AtEveryPlace<char16_t>({u"ab", u"a\n", u"\u2028"}, GetParam().Special,
                           [](std::u16string_view View, const std::string& Where) {
                               ExpectAlikeAfterEveryBreaks(View, Where, PastedToPane, PlainPastedToPane);
                               ASSERT_EQ(Copied(View), PlainCopied(View)) << Where;
                               ASSERT_EQ(PaneToLines(View), PlainPaneToLines(View)) << Where;
                           });
}

INSTANTIATE_TEST_SUITE_P(
    Units, PaneUnitsTest,
    testing::Values(TUnitsCase{"ASCII only", u"z"}, TUnitsCase{"line feed", u"\n"},
                    TUnitsCase{"lone carriage return", u"\rq"}, TUnitsCase{"CR LF", u"\r\n"},
                    TUnitsCase{"carriage returns", u"\r\r\n\r"}, TUnitsCase{"line separator", u"\u2028"},
                    TUnitsCase{"paragraph separator", u"\u2029"}, TUnitsCase{"frame marks", u"\uFDD0\uFDD1"},
                    TUnitsCase{"next to the frame marks", u"\uFDCF\uFDD2"},
                    TUnitsCase{"next to the separators", u"\u2027\u202A"},
                    TUnitsCase{"no-break space", u"\u00A0"}, TUnitsCase{"first unit above ASCII", u"\u0080"},
                    TUnitsCase{"last ASCII unit", u"\u007F"}, TUnitsCase{"Latin letters", u"\u00E9\u0100"},
                    TUnitsCase{"surrogate pair", u"\U0001F600"},
                    TUnitsCase{"lone high surrogate", u"\xD83Dq"},
                    TUnitsCase{"lone low surrogate", u"\xDE00"},
                    TUnitsCase{"surrogate pairs", u"\U0001F600\U0001F601"},
                    TUnitsCase{"lone high surrogate before a pair", u"\xD83D\U0001F600"},
                    TUnitsCase{"last units", u"\uFFFF\uFFFE"}, TUnitsCase{"null", std::u16string(1, u'\0')}),
    TCaseName());

struct TBytesCase {
    const char* Name;
    std::string Special;
};

class ListingBytesTest : public testing::TestWithParam<TBytesCase> {};

// A created listing's bytes become the pane's text as a byte at a time
// would make them, and leave the breaks where a byte at a time leaves them.
TEST_P(ListingBytesTest, AsOneByteAtATime)
{
    AtEveryPlace<char>({"ab", "a\n", "\n"}, GetParam().Special,
                       [](std::string_view View, const std::string& Where) {
                           ExpectAlikeAfterEveryBreaks(View, Where, ListingToPane, PlainListingToPane);
                       });
}

// The ASCII part stops at the latest at the first byte above ASCII, and goes
// to the end of a text that has none.
TEST(ListingBytesTest, TheAsciiPartStopsAtTheFirstOtherByte)
{
    for (std::size_t Length = 0; Length <= MostLength; ++Length) {
        for (std::size_t Other = 0; Other <= Length; ++Other) {
            std::string Bytes(Length, 'a');
            if (Other < Length) Bytes[Other] = '\xC3';
            std::u16string Out(Length, u'\0');
            char16_t* Write = Out.data();
            TPaneBreaks Breaks;
            const char* const Rest = WidenAscii(Bytes.data(), Bytes.data() + Length, Write, Breaks);
            EXPECT_LE(Rest - Bytes.data(), static_cast<std::ptrdiff_t>(Other)) << "length " << Length;
            EXPECT_EQ(Write - Out.data(), Rest - Bytes.data()) << "length " << Length;
            if (Other == Length) {
                EXPECT_EQ(Rest, Bytes.data() + Length) << "length " << Length;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, ListingBytesTest,
                         testing::Values(TBytesCase{"ASCII only", "z"}, TBytesCase{"line feed", "\n"},
                                         TBytesCase{"line feeds", "\n\n\n"},
                                         TBytesCase{"first byte above ASCII", "\x80"},
                                         TBytesCase{"UTF-8 letter", "\xC3\xA9"},
                                         TBytesCase{"last byte", "\xFF"},
                                         TBytesCase{"last ASCII byte", "\x7F"}),
                         TCaseName());

} // namespace
