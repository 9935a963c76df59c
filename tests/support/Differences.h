#pragma once

// Comparing many results with a reference: the count of the cases and of the
// differences, and the nearest doubles around a value.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

// Counts the cases compared and the differences among them. The first few
// differences are reported in full, each after What (what is compared), and
// at the end the number of all of them; a comparison of no case fails too.
class TDifferences {
public:
    explicit TDifferences(std::string What) : What_(std::move(What)) {}
    TDifferences(const TDifferences&) = delete;
    TDifferences& operator=(const TDifferences&) = delete;

    void Case() { ++Cases_; }

    // A difference unless Same; Describe() gives its text, called only for
    // the differences reported in full.
    template <class TDescribe>
    void Check(bool Same, TDescribe Describe)
    {
        if (!Same) Report(Describe);
    }

    template <class TDescribe>
    void Report(TDescribe Describe)
    {
        if (++Differences_ <= MostReported) ADD_FAILURE() << What_ << ": " << Describe();
    }

    ~TDifferences()
    {
        EXPECT_EQ(Differences_, 0u) << What_ << ": differences in " << Cases_ << " cases";
        EXPECT_GT(Cases_, 0u) << What_ << ": no case compared";
    }

private:
    static constexpr std::size_t MostReported = 10;

    std::string What_;
    std::size_t Cases_ = 0;
    std::size_t Differences_ = 0;
};

// Calls Visit with Value, then with its Steps nearest doubles on either
// side, the nearer ones first.
template <class TVisit>
void VisitNeighbours(double Value, int Steps, TVisit Visit)
{
    double Below = Value, Above = Value;
    Visit(Value);
    for (int I = 0; I < Steps; ++I) {
        Below = std::nextafter(Below, -std::numeric_limits<double>::infinity());
        Above = std::nextafter(Above, std::numeric_limits<double>::infinity());
        Visit(Below);
        Visit(Above);
    }
}
