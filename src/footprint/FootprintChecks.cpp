#include "FootprintChecks.h"

#include "PadRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The typedef form: only it takes __extension__, which keeps -Wpedantic quiet.
__extension__ typedef __int128 TWide; // NOLINT(modernize-use-using)

std::string PadName(const TPadNumbering& Numbering, std::size_t Index)
{
    return "pad " + Numbering.Text(Index) + " (line " + std::to_string(ListingPadLine(Index)) + ")";
}

std::string Millimetres(double Nanometres)
{
    return MillimetreText(std::llround(Nanometres)) + " mm";
}

// The shape of one pad's copper: a circle, or pin 1's square.
struct TCopper {
    double X, Y;
    double Half; // the radius, or half the square's side
    bool Square;
};

// How far apart the edges of a square and a circle are; below zero where
// they overlap, by how much the circle would have to move out.
double SquareCircleGap(const TCopper& Square, const TPinOneSquare& Axis, const TCopper& Circle)
{
    const double DX = Circle.X - Square.X, DY = Circle.Y - Square.Y;
    const double U = std::abs(DX * Axis.AxisX + DY * Axis.AxisY);
    const double V = std::abs(-DX * Axis.AxisY + DY * Axis.AxisX);
    const double OutU = U - Square.Half, OutV = V - Square.Half;
    if (OutU <= 0 && OutV <= 0) return std::max(OutU, OutV) - Circle.Half;
    return std::hypot(std::max(OutU, 0.0), std::max(OutV, 0.0)) - Circle.Half;
}

double CopperGap(const TCopper& First, const TCopper& Second, const TPinOneSquare& Axis)
{
    if (First.Square) return SquareCircleGap(First, Axis, Second);
    if (Second.Square) return SquareCircleGap(Second, Axis, First);
    return std::hypot(First.X - Second.X, First.Y - Second.Y) - First.Half - Second.Half;
}

// The pads in the cells of a square grid: each cell's pads found through a
// table of buckets, as many as there are pads, each holding the pads whose
// cell falls into it.
class TPadCells {
public:
    TPadCells(std::span<const TNanometrePad> Pads, double Cell) : Pads_(Pads), Cell_(Cell)
    {
        std::size_t Buckets = 1;
        while (Buckets < Pads.size()) Buckets *= 2;
        Mask_ = Buckets - 1;
        Starts_.assign(Buckets + 1, 0);
        for (const TNanometrePad& Pad : Pads) ++Starts_[BucketOf(CellOf(Pad.X), CellOf(Pad.Y)) + 1];
        for (std::size_t Bucket = 0; Bucket < Buckets; ++Bucket) Starts_[Bucket + 1] += Starts_[Bucket];
        Members_.resize(Pads.size());
        std::vector<std::uint32_t> Filled(Starts_.begin(), Starts_.end() - 1);
        for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
            const std::size_t Bucket = BucketOf(CellOf(Pads[Index].X), CellOf(Pads[Index].Y));
            Members_[Filled[Bucket]++] = static_cast<std::uint32_t>(Index);
        }
    }

    std::int64_t CellOf(std::int64_t Coordinate) const
    {
        return static_cast<std::int64_t>(std::floor(static_cast<double>(Coordinate) / Cell_));
    }

    // Calls Visit with the index of every pad of the cell (X, Y).
    template <class TVisit>
    void ForEachIn(std::int64_t X, std::int64_t Y, TVisit&& Visit) const
    {
        const std::size_t Bucket = BucketOf(X, Y);
        for (std::uint32_t Member = Starts_[Bucket]; Member < Starts_[Bucket + 1]; ++Member) {
            const std::size_t Index = Members_[Member];
            if (CellOf(Pads_[Index].X) == X && CellOf(Pads_[Index].Y) == Y) Visit(Index);
        }
    }

private:
    std::size_t BucketOf(std::int64_t X, std::int64_t Y) const
    {
        const auto Mixed = static_cast<std::uint64_t>(X) * 0x9E3779B97F4A7C15U ^
                           static_cast<std::uint64_t>(Y) * 0xC2B2AE3D27D4EB4FU;
        return static_cast<std::size_t>((Mixed ^ (Mixed >> 29)) & Mask_);
    }

    std::span<const TNanometrePad> Pads_;
    double Cell_;
    std::size_t Mask_ = 0;
    std::vector<std::uint32_t> Starts_;
    std::vector<std::uint32_t> Members_;
};

// Whether the pads lie on a lattice whose nearest pads to any pad are among
// its eight neighbours in the rows: rows as a listing the tool wrote makes
// them, of pads of one size, each row's pads not shifted along the row by
// more than half the pin spacing from the last row's. Then each pad is
// compared with those neighbours alone, which lie close in memory.
std::optional<TPadRows> LatticeOf(std::span<const TNanometrePad> Pads)
{
    const std::optional<TPadRows> Rows = FindPadRows(Pads);
    if (!Rows) return std::nullopt;
    for (const TNanometrePad& Pad : Pads)
        if (Pad.Size != Pads[0].Size) return std::nullopt;
    if (Rows->Columns >= 2 && Rows->Rows >= 2) {
        const double PinX = static_cast<double>(Pads[1].X - Pads[0].X),
                     PinY = static_cast<double>(Pads[1].Y - Pads[0].Y);
        const double RowX = static_cast<double>(Pads[Rows->Columns].X - Pads[0].X);
        const double RowY = static_cast<double>(Pads[Rows->Columns].Y - Pads[0].Y);
        // The row step along the pins, against half the pin step, squared.
        const double Along = RowX * PinX + RowY * PinY, Pin = PinX * PinX + PinY * PinY;
        if (std::abs(Along) > Pin / 2) return std::nullopt;
    }
    return Rows;
}

std::optional<std::string> CopperGapWarning(std::span<const TNanometrePad> Pads,
                                            const TPadNumbering& Numbering, const TPinOneSquare& Axis)
{
    if (Pads.size() < 2) return std::nullopt;
    const std::size_t PinOne = Numbering.PinOne();
    // How far each pad's copper reaches from its centre at most: pin 1's
    // square to its corners.
    const double SquareReach = std::sqrt(0.5);
    const auto Reach = [&](std::size_t Index) {
        return static_cast<double>(Pads[Index].Size) * (Index == PinOne ? SquareReach : 0.5);
    };
    const auto CopperOf = [&](std::size_t Index) {
        const TNanometrePad& Pad = Pads[Index];
        return TCopper{static_cast<double>(Pad.X), static_cast<double>(Pad.Y),
                       static_cast<double>(Pad.Size) / 2, Index == PinOne};
    };
    double LargestReach = 0;
    for (std::size_t Index = 0; Index < Pads.size(); ++Index)
        LargestReach = std::max(LargestReach, Reach(Index));

    const std::optional<TPadRows> Lattice = LatticeOf(Pads);
    // A cell as wide as the farthest reach of two pads and the gap: a pad
    // too close to another lies in its cell or a neighbouring one.
    std::optional<TPadCells> Cells;
    if (!Lattice) Cells.emplace(Pads, 2 * LargestReach + LeastCopperGap);
    // The pads near a pad: all of them, or only those later in the listing,
    // which find every pair once.
    const auto ForEachNeighbour = [&](std::size_t Index, bool LaterOnly, const auto& Visit) {
        if (Lattice) {
            const auto Columns = static_cast<std::int64_t>(Lattice->Columns);
            const auto Rows = static_cast<std::int64_t>(Lattice->Rows);
            const auto Row = static_cast<std::int64_t>(Index) / Columns;
            const auto Column = static_cast<std::int64_t>(Index) % Columns;
            for (std::int64_t R = std::max<std::int64_t>(Row - (LaterOnly ? 0 : 1), 0);
                 R <= std::min(Row + 1, Rows - 1); ++R)
                for (std::int64_t C = std::max<std::int64_t>(Column - 1, 0);
                     C <= std::min(Column + 1, Columns - 1); ++C) {
                    const std::int64_t Other = R * Columns + C;
                    if (Other != static_cast<std::int64_t>(Index) &&
                        (!LaterOnly || Other > static_cast<std::int64_t>(Index)))
                        Visit(static_cast<std::size_t>(Other));
                }
            return;
        }
        const std::int64_t CellX = Cells->CellOf(Pads[Index].X), CellY = Cells->CellOf(Pads[Index].Y);
        for (std::int64_t X = CellX - 1; X <= CellX + 1; ++X)
            for (std::int64_t Y = CellY - 1; Y <= CellY + 1; ++Y)
                Cells->ForEachIn(X, Y, [&](std::size_t Other) {
                    if (Other != Index && (!LaterOnly || Other > Index)) Visit(Other);
                });
    };
    // Whether two pads might come too close: most are far enough by their
    // centres alone.
    const auto Near = [&](std::size_t Index, std::size_t Other) {
        const double DX = static_cast<double>(Pads[Other].X - Pads[Index].X);
        const double DY = static_cast<double>(Pads[Other].Y - Pads[Index].Y);
        const double Far = Reach(Index) + Reach(Other) + LeastCopperGap;
        return DX * DX + DY * DY < Far * Far &&
               CopperGap(CopperOf(Index), CopperOf(Other), Axis) < LeastCopperGap;
    };

    // The first pad of a pair too close, then the nearest of its neighbours.
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
        bool TooClose = false;
        ForEachNeighbour(Index, true, [&](std::size_t Other) { TooClose = TooClose || Near(Index, Other); });
        if (!TooClose) continue;
        double Nearest = std::numeric_limits<double>::infinity();
        std::size_t Neighbour = Index;
        ForEachNeighbour(Index, false, [&](std::size_t Other) {
            const double Gap = CopperGap(CopperOf(Index), CopperOf(Other), Axis);
            if (Gap < Nearest || (Gap == Nearest && Other < Neighbour)) {
                Nearest = Gap;
                Neighbour = Other;
            }
        });
        if (Nearest < 0)
            return "the copper of " + PadName(Numbering, Index) + " overlaps that of " +
                   PadName(Numbering, Neighbour) + " by " + Millimetres(-Nearest);
        return "the copper of " + PadName(Numbering, Index) + " comes within " + Millimetres(Nearest) +
               " of " + PadName(Numbering, Neighbour) + ", closer than " + MillimetreText(LeastCopperGap) +
               " mm";
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> FootprintBuildWarnings(std::span<const TNanometrePad> Pads,
                                                const TPadNumbering& Numbering, const TPinOneSquare& PinOne)
{
    std::vector<std::string> Warnings;
    if (std::optional<std::string> Gap = CopperGapWarning(Pads, Numbering, PinOne))
        Warnings.push_back(std::move(*Gap));
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
        // The ring is as narrow on the square as on a circle of its side.
        const std::int64_t Ring = (Pads[Index].Size - Pads[Index].Hole) / 2;
        if (Ring < LeastAnnularRing) {
            Warnings.push_back(PadName(Numbering, Index) + " leaves a ring of " + MillimetreText(Ring) +
                               " mm round its hole, narrower than " + MillimetreText(LeastAnnularRing) +
                               " mm");
            break;
        }
    }
    for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
        if (Pads[Index].Hole < LeastDrill) {
            Warnings.push_back("the hole of " + PadName(Numbering, Index) + " is " +
                               MillimetreText(Pads[Index].Hole) + " mm across, smaller than " +
                               MillimetreText(LeastDrill) + " mm");
            break;
        }
    }
    return Warnings;
}

std::optional<std::string> FootprintNameWarning(std::string_view Name)
{
    std::string Others;
    for (const char Character : Name)
        if (FootprintNameCharacters.find(Character) == std::string_view::npos &&
            Others.find(Character) == std::string::npos)
            Others += Character;
    if (Others.empty()) return std::nullopt;
    return "the footprint's name \"" + std::string(Name) + "\" holds \"" + Others +
           "\", which KiCad's library names leave out: they take A-Z a-z 0-9 _ - . , + only";
}
