#include "FootprintPads.h"

void CheckFootprintPads(std::span<const TListingPad> Pads)
{
    (void)Pads;
}

std::int64_t NanometresOfThousandths(const TExactDecimal& Thousandths)
{
    (void)Thousandths;
    return 0;
}

std::string MillimetreText(std::int64_t Nanometres)
{
    return std::to_string(Nanometres);
}
