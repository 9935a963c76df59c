#include "PadRows.h"

#include <cstdint>

namespace {

// The listing rounds each offset from the first pad to whole thousandths,
// so two steps meant alike differ by up to one thousandth (25400 nm) on
// each axis; the centres' rounding to nanometres adds up to one nanometre
// to each step.
constexpr std::int64_t StepAllowance = 25400 + 2;

struct TStep {
    std::int64_t X, Y;
};

TStep StepBetween(const TNanometrePad& From, const TNanometrePad& To)
{
    return {To.X - From.X, To.Y - From.Y};
}

bool Alike(TStep A, TStep B)
{
    const auto Near = [](std::int64_t P, std::int64_t Q) {
        const std::int64_t Difference = P - Q;
        return Difference >= -StepAllowance && Difference <= StepAllowance;
    };
    return Near(A.X, B.X) && Near(A.Y, B.Y);
}

} // namespace

std::optional<TPadRows> FindPadRows(std::span<const TNanometrePad> Pads)
{
    const std::size_t Count = Pads.size();
    if (Count <= 2) return TPadRows{Count, Count == 0 ? 0U : 1U};
    const TStep Along = StepBetween(Pads[0], Pads[1]);
    std::size_t Columns = 2;
    while (Columns < Count && Alike(StepBetween(Pads[Columns - 1], Pads[Columns]), Along)) ++Columns;
    if (Columns == Count) return TPadRows{Count, 1};
    if (Count % Columns != 0) return std::nullopt;

    const TStep Across = StepBetween(Pads[0], Pads[Columns]);
    for (std::size_t Index = Columns; Index < Count; ++Index) {
        const bool RowStart = Index % Columns == 0;
        const TStep Step = RowStart ? StepBetween(Pads[Index - Columns], Pads[Index])
                                    : StepBetween(Pads[Index - 1], Pads[Index]);
        if (!Alike(Step, RowStart ? Across : Along)) return std::nullopt;
    }
    return TPadRows{Columns, Count / Columns};
}

std::optional<TPadRows> PadRowsOf(std::size_t PadCount, std::size_t Columns)
{
    if (Columns == 0 || PadCount % Columns != 0) return std::nullopt;
    return TPadRows{Columns, PadCount / Columns};
}
