// Whole readings and listings with the software extended format against the
// same with the x87 unit, byte for byte, and a digest of many listings that
// every platform must reproduce.
#include "ArithmeticErrors.h"
#include "ArrayParameters.h"
#include "Extended.h"
#include "GenerationTestHelpers.h"
#include "HardwareExtended.h"
#include "NumberReading.h"
#include "NumberReadingWith.h"
#include "PadPlacementWith.h"
#include "ReferenceCaseCount.h"
#include "SoftExtended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <type_traits>

namespace {

// Texts as a user might type them, and some that no user would: decimals
// with up to 25 digits and exponents, near the ends of the double range and
// beyond it. Every random draw is a statement of its own, so that the texts
// are the same whatever order a compiler evaluates operands in.
class TTextMaker {
public:
    explicit TTextMaker(std::uint64_t Seed) : Random_(Seed) {}

    std::string Decimal()
    {
        std::string Text;
        if (Below(4) == 0) Text += '-';
        switch (Below(6)) {
        case 0: // a whole number
            AddDigits(Text, 1 + Below(4));
            break;
        case 1: // a decimal fraction
            AddDigits(Text, Below(5));
            Text += '.';
            AddDigits(Text, 1 + Below(4));
            break;
        case 2: // long mantissas that round while they are read
            AddDigits(Text, 15 + Below(11));
            Text += '.';
            AddDigits(Text, Below(10));
            break;
        case 3: // any power of ten, beyond the double range too
            AddDigits(Text, 1 + Below(20));
            Text += 'e';
            Text += std::to_string(static_cast<int>(Below(800)) - 400);
            break;
        case 4: // powers near the ends of the extended range
            AddDigits(Text, 1 + Below(20));
            Text += Below(2) != 0 ? "e-" : "e";
            Text += std::to_string(4900 + Below(80));
            break;
        default: // ties in the last place of a double
            Text += std::to_string(Below(1000));
            Text += '.';
            AddDigits(Text, 1 + Below(3));
            Text += '5';
            break;
        }
        return Text;
    }

    // The nine texts of one array: angles and offsets as typed, counts small
    // enough for many arrays, spacings from ties to distances where the
    // residues of the sine show.
    TArrayParameterTexts Array()
    {
        TArrayParameterTexts Texts;
        Texts.Angle = Angle();
        Texts.XOffset = Offset();
        Texts.YOffset = Offset();
        Texts.Columns = std::to_string(Below(12));
        Texts.Rows = std::to_string(Below(12));
        Texts.PinSpacing = Spacing();
        Texts.RowSpacing = Spacing();
        Texts.PadSize = "62";
        Texts.HoleSize = "42";
        return Texts;
    }

private:
    std::string Angle()
    {
        std::string Text;
        switch (Below(4)) {
        case 0:
            return std::to_string(static_cast<int>(Below(25)) * 15 - 180);
        case 1:
            Text = std::to_string(Below(721)) + ".";
            AddDigits(Text, 1 + Below(3));
            break;
        case 2:
            AddDigits(Text, 1 + Below(3));
            Text += "e" + std::to_string(Below(25));
            break;
        default:
            Text = std::to_string(Below(361));
            break;
        }
        return Signed(Text);
    }

    std::string Offset()
    {
        std::string Text;
        switch (Below(7)) {
        case 0:
            return "0";
        case 1: // may overflow
            AddDigits(Text, 1 + Below(3));
            Text += "e30" + std::to_string(Below(10));
            break;
        case 2:
        case 3:
            Text = std::to_string(Below(10000)) + ".";
            AddDigits(Text, 1 + Below(3));
            break;
        default:
            Text = std::to_string(Below(100000));
            break;
        }
        return Signed(Text);
    }

    std::string Spacing()
    {
        std::string Text;
        switch (Below(4)) {
        case 0:
            return std::to_string(Below(1001));
        case 1:
            Text = std::to_string(Below(200)) + ".";
            AddDigits(Text, 1 + Below(3));
            return Text;
        case 2:
            AddDigits(Text, 1 + Below(3));
            return Text + "e" + std::to_string(Below(19));
        default:
            return Signed(std::to_string(Below(100)) + ".5");
        }
    }

    std::uint64_t Below(std::uint64_t Bound) { return Random_() % Bound; }

    void AddDigits(std::string& Text, std::uint64_t Count)
    {
        for (std::uint64_t I = 0; I < Count; ++I) Text += static_cast<char>('0' + Below(10));
    }

    std::string Signed(const std::string& Text) { return Below(3) == 0 ? "-" + Text : Text; }

    std::mt19937_64 Random_;
};

// The listing, or where it stopped, as one text.
template <class TExtendedType>
std::string Listing(const TArrayParameterTexts& Texts)
{
    TArrayParameters Parameters;
    try {
        Parameters = {.Angle = ReadDecimalWith<TExtendedType>(Texts.Angle),
                      .XOffset = ReadDecimalWith<TExtendedType>(Texts.XOffset),
                      .YOffset = ReadDecimalWith<TExtendedType>(Texts.YOffset),
                      .Columns = ReadInteger(Texts.Columns),
                      .Rows = ReadInteger(Texts.Rows),
                      .PinSpacing = ReadDecimalWith<TExtendedType>(Texts.PinSpacing),
                      .RowSpacing = ReadDecimalWith<TExtendedType>(Texts.RowSpacing),
                      .PadSize = ReadInteger(Texts.PadSize),
                      .HoleSize = ReadInteger(Texts.HoleSize)};
    } catch (const EOverflow&) {
        return "overflow";
    }
    TPadListing Result;
    try {
        GeneratePadListingWith<TExtendedType>(Parameters, Result);
    } catch (const EInvalidOp&) {
        return std::string(Result.Text()) + "invalid operation";
    }
    return std::string(Result.Text());
}

std::uint64_t Fnv1a(std::uint64_t Hash, std::string_view Text)
{
    for (const char C : Text) {
        Hash ^= static_cast<unsigned char>(C);
        Hash *= 1099511628211u;
    }
    return Hash;
}

// The digest of many listings with the given extended format, and how many
// stopped with each error.
struct TDigest {
    std::uint64_t Value = 14695981039346656037u;
    std::size_t Overflows = 0;
    std::size_t InvalidOperations = 0;
};

template <class TExtendedType>
TDigest DigestOfListings()
{
    TTextMaker Maker(31);
    TDigest Digest;
    for (int I = 0; I < 20000; ++I) {
        const std::string Text = Listing<TExtendedType>(Maker.Array());
        Digest.Overflows += Text == "overflow";
        Digest.InvalidOperations += Text.ends_with("invalid operation");
        Digest.Value = Fnv1a(Digest.Value, Text);
    }
    return Digest;
}

TEST(ExtendedListingTest, TheSameDigestOfManyListingsOnEveryPlatform)
{
    // The digest of these 20,000 listings as the x87 unit gives them, which
    // the software format must give too, here and on every other platform.
    constexpr std::uint64_t Expected = 16043770393149997602u;
    const TDigest Soft = DigestOfListings<TSoftExtended>();
    EXPECT_EQ(Soft.Value, Expected);
    EXPECT_GT(Soft.Overflows, 0u);
    EXPECT_GT(Soft.InvalidOperations, 0u);
    if (!std::is_same_v<TExtended, TSoftExtended>) {
        EXPECT_EQ(DigestOfListings<TExtended>().Value, Expected);
    }
}

#ifdef PADARRAY_HARDWARE_EXTENDED

std::string Describe(const TArrayParameterTexts& Texts)
{
    return Texts.Angle + " | " + Texts.XOffset + " | " + Texts.YOffset + " | " + Texts.Columns + " | " +
           Texts.Rows + " | " + Texts.PinSpacing + " | " + Texts.RowSpacing;
}

TEST(ExtendedListingTest, ReadDecimalGivesTheSameBits)
{
    TTextMaker Maker(32);
    std::size_t Differences = 0, Cases = 0;
    for (std::size_t I = 0; I < ReferenceCaseCount(300000); ++I) {
        const std::string Text = Maker.Decimal();
        const auto Outcome = [&Text](auto Read) {
            try {
                char Bits[24];
                std::snprintf(Bits, sizeof Bits, "%a", Read(Text));
                return std::string(Bits);
            } catch (const EOverflow&) {
                return std::string("overflow");
            }
        };
        const std::string Soft = Outcome(ReadDecimalWith<TSoftExtended>);
        const std::string Hardware = Outcome(ReadDecimalWith<THardwareExtended>);
        ++Cases;
        if (Soft != Hardware && ++Differences <= 10)
            ADD_FAILURE() << "\"" << Text << "\": " << Soft << " with the software format, " << Hardware
                          << " with the x87 unit";
    }
    EXPECT_EQ(Differences, 0u) << "of " << Cases;
}

TEST(ExtendedListingTest, ListingsAreTheSameByteForByte)
{
    TTextMaker Maker(33);
    std::size_t Differences = 0, Cases = 0;
    for (std::size_t I = 0; I < ReferenceCaseCount(20000); ++I) {
        const TArrayParameterTexts Texts = Maker.Array();
        ++Cases;
        if (Listing<TSoftExtended>(Texts) != Listing<THardwareExtended>(Texts) && ++Differences <= 10)
            ADD_FAILURE() << "the listings differ for " << Describe(Texts);
    }
    EXPECT_EQ(Differences, 0u) << "of " << Cases;
}

TEST(ExtendedListingTest, LargeListingsAreTheSameByteForByte)
{
    // The benchmark's arrays, and one with an offset and spacing that put
    // every coordinate near a tie.
    const TArrayParameters Arrays[] = {
        Array({.Angle = 45, .Columns = 300, .Rows = 300}),
        Array({.Angle = 30, .XOffset = 0.5, .YOffset = 0.5, .Columns = 300, .Rows = 300}),
        Array({.Angle = -12.345,
               .XOffset = 0.25,
               .YOffset = -0.75,
               .Columns = 250,
               .Rows = 250,
               .PinSpacing = 12.5,
               .RowSpacing = 37.5}),
    };
    for (const TArrayParameters& Parameters : Arrays) {
        SCOPED_TRACE(Parameters.Angle);
        TPadListing Soft, Hardware;
        GeneratePadListingWith<TSoftExtended>(Parameters, Soft);
        GeneratePadListingWith<THardwareExtended>(Parameters, Hardware);
        EXPECT_EQ(Soft.Count(), Hardware.Count());
        EXPECT_TRUE(Soft.Text() == Hardware.Text());
    }
}

#endif

} // namespace
