// ReadDecimal on valid text against an exact big-integer model of its
// extended-precision steps, bit for bit.
#include "ArithmeticErrors.h"
#include "ArrayParameters.h"
#include "Differences.h"
#include "ReferenceCaseCount.h"
#include "ReferenceDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

// One valid decimal text and the parts the reading rules take from it.
struct TDecimalText {
    // The text "12.5e3" has Digits "125" and Power 3 - 1 = 2, which again is 12500.
    std::string Text;
    bool Negative = false;
    std::string Digits;     // before and after the point
    std::int64_t Power = 0; // exponent minus decimal places
};

class TDecimalTextMaker {
public:
    // The seed fixes the whole sequence, so a failing text turns up again on the next run.
    explicit TDecimalTextMaker(std::uint64_t Seed) : Random_(Seed) {}

    // Mantissa digits, of which Places after the point, and the power of ten
    // X - P that the exponent is chosen to give.
    TDecimalText Make(const std::string& Digits, std::size_t Places, std::int64_t Power)
    {
        TDecimalText Result;
        Result.Digits = Digits;
        Result.Power = Power;
        // Up to two leading spaces, and below a sign in half of the texts, '+' as often as '-'.
        Result.Text = std::string(Random_() % 3 == 0 ? Random_() % 3 : 0, ' ');
        switch (Random_() % 4) {
        case 0:
            Result.Text += '+';
            break;
        case 1:
            Result.Text += '-';
            Result.Negative = true;
            break;
        default:
            break;
        }
        // Places must not exceed the number of digits, or this unsigned subtraction wraps round.
        const std::size_t Whole = Digits.size() - Places;
        Result.Text += Digits.substr(0, Whole);
        // With Places equal to the digit count the text starts at the point, as in ".5"; with
        // Places 0 a bare point, as in "5.", is added now and then.
        if (Places > 0 || Random_() % 8 == 0) Result.Text += "." + Digits.substr(Whole);
        // Undoes the shift of the point: digits "125" with one place and Power 2 need exponent 3.
        const std::int64_t Exponent = Power + static_cast<std::int64_t>(Places);
        // A zero exponent is usually left out, but sometimes written, so both forms are read.
        if (Exponent != 0 || Random_() % 4 == 0) {
            Result.Text += Random_() % 2 ? 'e' : 'E';
            if (Exponent < 0)
                Result.Text += '-';
            else if (Random_() % 3 == 0)
                Result.Text += '+';
            // Leading zeros in the exponent must not change its value.
            Result.Text += std::string(Random_() % 4 == 0 ? 1 + Random_() % 3 : 0, '0');
            Result.Text += std::to_string(Exponent < 0 ? -Exponent : Exponent);
        }
        return Result;
    }

    // The first digit may be 0 too; tests that need a known magnitude put a nonzero digit in
    // front.
    std::string Digits(std::size_t Count)
    {
        std::string Result(Count, '0');
        for (char& Digit : Result) Digit = static_cast<char>('0' + Random_() % 10);
        return Result;
    }

    std::uint64_t Next() { return Random_(); }

private:
    std::mt19937_64 Random_;
};

// Compares ReadDecimal with the model, the result or the overflow error,
// reporting the first few differences in full.
class TReadComparison {
public:
    void Check(const TDecimalText& Case)
    {
        Differences_.Case();
        // Value and error both become text, so a single comparison also catches one side
        // overflowing where the other does not.
        const std::string Expected =
            Outcome([&] { return ReferenceReadDecimal(Case.Negative, Case.Digits, Case.Power); });
        const std::string Actual = Outcome([&] { return ReadDecimal(Case.Text); });
        Differences_.Check(Expected == Actual, [&] {
            return "text \"" + Case.Text + "\": " + Actual + ", expected " + Expected;
        });
    }

    std::size_t Overflows() const { return Overflows_; }

private:
    template <class TRead>
    std::string Outcome(TRead Read)
    {
        try {
            const double Value = Read();
            char Bits[32];
            // The %a form shows a double exactly, including the sign of zero, so equal texts mean
            // equal values.
            std::snprintf(Bits, sizeof Bits, "%a", Value);
            return Bits;
        } catch (const EOverflow&) {
            // Counts the model's overflows and ReadDecimal's alike, so a case where both overflow
            // adds two.
            ++Overflows_;
            return "overflow";
        }
    }

    TDifferences Differences_{"ReadDecimal against the model"};
    std::size_t Overflows_ = 0;
};

TEST(ReadDecimalReferenceTest, TheModelGivesKnownValues)
{
    EXPECT_EQ(ReferenceReadDecimal(false, "15", 2), 1500.0);
    EXPECT_EQ(ReferenceReadDecimal(true, "1", -2), -0.01);
    EXPECT_EQ(ReferenceReadDecimal(false, "17976931348623157", 292), 1.7976931348623157e308);
    EXPECT_EQ(ReferenceReadDecimal(false, "49406564584124654", -340), 4.9406564584124654e-324);
    // 10^-400 and 10^400 both fit the extended format; it is the final step to double that gives
    // zero or the overflow.
    EXPECT_EQ(ReferenceReadDecimal(false, "1", -400), 0.0);
    EXPECT_THROW(ReferenceReadDecimal(false, "1", 400), EOverflow);
    // 2^64 + 1 has no 64-bit mantissa: the tie goes to the even 2^64.
    EXPECT_EQ(ReferenceReadDecimal(false, "18446744073709551617", 0), 0x1p64);
}

TEST(ReadDecimalReferenceTest, RandomTexts)
{
    TDecimalTextMaker Maker(1);
    TReadComparison Comparison;
    for (std::size_t I = 0; I < ReferenceCaseCount(400000); ++I) {
        const std::size_t Count = 1 + Maker.Next() % 30;
        const std::size_t Places = Maker.Next() % 3 == 0 ? 0 : Maker.Next() % (Count + 1);
        std::int64_t Power;
        // One case in eight has Power 0, one ranges over -5119 to 5119, and the others stay within
        // -370 to 329, around the range of a double.
        switch (Maker.Next() % 8) {
        case 0:
            Power = 0;
            break; // the mantissa alone, rounded while it is built
        case 1:
            Power = static_cast<std::int64_t>(Maker.Next() % 10239) - 5119;
            break;
        default:
            Power = static_cast<std::int64_t>(Maker.Next() % 700) - 370;
            break;
        }
        Comparison.Check(Maker.Make(Maker.Digits(Count), Places, Power));
    }
}

TEST(ReadDecimalReferenceTest, MantissasAroundTheLimitOf64Bits)
{
    // 19 to 21 digits near multiples of 2^64 / 10^n: M * 10 and M + digit
    // each round, and ties go to even.
    TDecimalTextMaker Maker(2);
    TReadComparison Comparison;
    for (std::size_t I = 0; I < ReferenceCaseCount(100000); ++I) {
        const std::size_t Count = 19 + Maker.Next() % 3;
        // These are the digits of 2^64. They are cut to 19 digits or extended to 21 with a random
        // one, then the last one to six are drawn anew, so values fall on both sides of the limit.
        std::string Digits = "18446744073709551616";
        Digits = Digits.substr(0, Count < Digits.size() ? Count : Digits.size());
        Digits += Maker.Digits(Count - Digits.size());
        for (std::size_t Tail = Count - (1 + Maker.Next() % 6); Tail < Count; ++Tail)
            Digits[Tail] = static_cast<char>('0' + Maker.Next() % 10);
        Comparison.Check(Maker.Make(Digits, Maker.Next() % (Count + 1),
                                    static_cast<std::int64_t>(Maker.Next() % 41) - 20));
    }
}

TEST(ReadDecimalReferenceTest, EdgesOfTheDoubleAndExtendedRanges)
{
    TDecimalTextMaker Maker(3);
    TReadComparison Comparison;
    for (std::size_t I = 0; I < ReferenceCaseCount(100000); ++I) {
        const std::size_t Count = 1 + Maker.Next() % 30;
        // With a first digit of 1 to 9, the value's decimal exponent is exactly Power + Count - 1.
        // Subtracting Magnitude below therefore places the leading digit where the case wants it.
        const std::string Digits = std::to_string(1 + Maker.Next() % 9) + Maker.Digits(Count - 1);
        const std::int64_t Magnitude = static_cast<std::int64_t>(Count) - 1;
        std::int64_t Power;
        switch (Maker.Next() % 4) {
        case 0:
            // Puts the leading digit at 10^307 to 10^309, on both sides of the largest double,
            // about 1.8e308.
            Power = 308 - Magnitude + static_cast<std::int64_t>(Maker.Next() % 3) - 1;
            break; // largest doubles
        case 1:
            Power = -308 - Magnitude + static_cast<std::int64_t>(Maker.Next() % 3) - 1;
            break; // smallest normals
        case 2:
            Power = -324 - Magnitude + static_cast<std::int64_t>(Maker.Next() % 3) - 1;
            break; // smallest subnormals
        default:
            // Leading digits at 10^4930 to 10^4934 or 10^-4953 to 10^-4949, where the extended
            // format itself ends.
            Power = (Maker.Next() % 2 ? 4932 : -4951) - Magnitude +
                    static_cast<std::int64_t>(Maker.Next() % 5) - 2;
            break; // extended
        }
        Comparison.Check(Maker.Make(Digits, Maker.Next() % (Count + 1), Power));
    }
    // Makes sure that the cases really reached the overflow side of the edge.
    EXPECT_GT(Comparison.Overflows(), 0u);
}

TEST(ReadDecimalReferenceTest, PowersOf5120AndBeyondOverflowOrVanish)
{
    TDecimalTextMaker Maker(4);
    for (std::size_t I = 0; I < ReferenceCaseCount(20000); ++I) {
        const std::size_t Count = 1 + Maker.Next() % 30;
        const std::string Digits = std::to_string(1 + Maker.Next() % 9) + Maker.Digits(Count - 1);
        // Starts one past the largest power that the random texts use. Even 1e5120 is above the
        // extended maximum, near 1.2e4932, and 30 digits times 10^-5120 stay below 1e-5090, under
        // the smallest subnormal.
        const std::int64_t Power = 5120 + static_cast<std::int64_t>(Maker.Next() % 100000);
        const TDecimalText Large = Maker.Make(Digits, Maker.Next() % (Count + 1), Power);
        EXPECT_THROW(ReadDecimal(Large.Text), EOverflow) << Large.Text;
        const TDecimalText Small = Maker.Make(Digits, Maker.Next() % (Count + 1), -Power);
        // Compares bits because -0.0 == 0.0 holds: a vanished negative number must keep its sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadDecimal(Small.Text)),
                  std::bit_cast<std::uint64_t>(Small.Negative ? -0.0 : 0.0))
            << Small.Text;
    }
}

} // namespace
