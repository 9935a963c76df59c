#include "FootprintDescription.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Spacings to 0.01 mm and angles to 0.1 degree: what a reader of the
// description needs, and no more than the listing's whole thousandths say.
constexpr double SpacingStep = 10000;
constexpr double NanometresPerThousandth = 25400;

// The spacing of pads Steps apart that lie Distance nanometres apart. The
// listing rounds the last one's offset to whole thousandths on each axis,
// by up to half a thousandth's diagonal: where a whole number of
// thousandths a step lies that close, the array was typed so (the tool's
// unit); else the distance tells it.
std::string SpacingText(double Distance, std::size_t Steps)
{
    const double Thousandths = Distance / NanometresPerThousandth / static_cast<double>(Steps);
    const double Whole = std::round(Thousandths);
    const double Spacing = std::abs(Whole - Thousandths) * static_cast<double>(Steps) <= std::sqrt(0.5)
                               ? Whole * NanometresPerThousandth
                               : Thousandths * NanometresPerThousandth;
    return MillimetreText(std::llround(Spacing / SpacingStep) * static_cast<std::int64_t>(SpacingStep));
}

std::string DegreesText(double Degrees)
{
    std::int64_t Tenths = std::llround(Degrees * 10);
    if (Tenths <= -1800) Tenths += 3600;
    std::string Text = Tenths < 0 ? "-" : "";
    const std::int64_t Magnitude = Tenths < 0 ? -Tenths : Tenths;
    Text += std::to_string(Magnitude / 10);
    if (Magnitude % 10 != 0) Text += "." + std::to_string(Magnitude % 10);
    return Text;
}

double Distance(const TNanometrePad& From, const TNanometrePad& To)
{
    return std::hypot(static_cast<double>(To.X - From.X), static_cast<double>(To.Y - From.Y));
}

std::string Plural(std::size_t Count, const char* One, const char* Many)
{
    return std::to_string(Count) + " " + (Count == 1 ? One : Many);
}

} // namespace

TFootprintDescription DescribeFootprint(std::span<const TNanometrePad> Pads, const TPadNumbering& Numbering,
                                        bool PinOneAtOrigin)
{
    TFootprintDescription Result{"Through-hole pad array, ", "THT pad array"};
    if (Pads.empty()) {
        Result.Description += "no pads";
        return Result;
    }
    const std::optional<TPadRows>& Rows = Numbering.Rows();
    if (!Rows) {
        Result.Description += Plural(Pads.size(), "pad", "pads") + " in no whole rows";
    } else {
        const std::size_t Columns = Rows->Columns, RowCount = Rows->Rows;
        Result.Description += Pads.size() == 1
                                  ? "1 pad"
                                  : Plural(RowCount, "row", "rows") + " of " + Plural(Columns, "pad", "pads");
        Result.Tags += " " + std::to_string(RowCount) + "x" + std::to_string(Columns);
        // The angle as the tool turns an array: a row runs along +Y of the
        // listing (Y up) at 0 degrees, and the rows follow along +X.
        std::optional<double> Degrees;
        if (Columns >= 2) {
            const std::string Spacing = SpacingText(Distance(Pads[0], Pads[Columns - 1]), Columns - 1);
            Result.Description += ", pin spacing " + Spacing + " mm";
            Result.Tags += " " + Spacing + "mm";
            Degrees = std::atan2(static_cast<double>(Pads[Columns - 1].X - Pads[0].X),
                                 static_cast<double>(Pads[0].Y - Pads[Columns - 1].Y));
        }
        if (RowCount >= 2) {
            const TNanometrePad& LastRow = Pads[(RowCount - 1) * Columns];
            const std::string Spacing = SpacingText(Distance(Pads[0], LastRow), RowCount - 1);
            Result.Description += ", row spacing " + Spacing + " mm";
            Result.Tags += " " + Spacing + "mm";
            if (!Degrees)
                Degrees = std::atan2(static_cast<double>(LastRow.Y - Pads[0].Y),
                                     static_cast<double>(LastRow.X - Pads[0].X));
        }
        if (Degrees && std::isfinite(*Degrees))
            Result.Description += ", at " + DegreesText(*Degrees * 180 / std::numbers::pi) + " degrees";
    }
    Result.Description += "; pads " + MillimetreText(Pads[0].Size) + " mm, holes " +
                          MillimetreText(Pads[0].Hole) + " mm; numbered " +
                          std::string(NumberingOrderName(Numbering.Order())) + " from " +
                          Numbering.Text(Numbering.PinOne()) +
                          (PinOneAtOrigin ? ", pin 1 at the origin" : ", at the listing's coordinates");
    return Result;
}
