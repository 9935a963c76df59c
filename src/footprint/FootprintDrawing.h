#pragma once

#include "FootprintPads.h"
#include "PadNumbering.h"
#include "PinOneSquare.h"

#include <cstdint>
#include <span>
#include <vector>

// KiCad's library conventions for the drawing around the pads, in
// nanometres: the line widths of the fabrication, silkscreen and courtyard
// layers, the silkscreen's gap to the copper and the courtyard's to the
// body and the copper, and the grid that the courtyard's corners lie on.
inline constexpr std::int64_t FabricationLineWidth = 100000;
inline constexpr std::int64_t SilkscreenLineWidth = 120000;
inline constexpr std::int64_t CourtyardLineWidth = 50000;
inline constexpr std::int64_t SilkscreenClearance = 200000;
inline constexpr std::int64_t CourtyardClearance = 250000;
inline constexpr std::int64_t CourtyardGrid = 10000;

struct TNanometrePoint {
    std::int64_t X = 0, Y = 0;
    bool operator==(const TNanometrePoint&) const = default;
};

// What is drawn round a footprint's pads, worked out from the pads alone
// (their rows as the numbering found or was told them), turned with the
// array: the part's body on the fabrication layer with its pin-1 corner cut
// off, the silkscreen outline that follows it clear of the copper and a
// mark beside pin 1, and the courtyard round body and copper. The body of a
// part numbered around two lines (a DIP) lies between them, 0.635 mm in
// from each line's centres, and runs half a pin spacing beyond the end
// pads; any other body is the frame of the pads' centres grown by half the
// spacing each way (for one line, its pin spacing across it too; for one pad
// or pads in no rows, its size). Empty for no pads.
class TFootprintDrawing {
public:
    // PinOneTurned: pin 1's square is turned with the rows (KiCad), rather
    // than upright (gEDA).
    TFootprintDrawing(std::span<const TNanometrePad> Pads, const TPadNumbering& Numbering, bool PinOneTurned);

    // Pin 1's square as it is drawn.
    const TPinOneSquare& PinOneSquare() const { return PinOneSquare_; }

    // Closed outlines, the last corner joined to the first.
    const std::vector<TNanometrePoint>& Body() const { return Body_; }
    const std::vector<TNanometrePoint>& Silkscreen() const { return Silkscreen_; }
    const std::vector<TNanometrePoint>& Courtyard() const { return Courtyard_; }
    // An open line of three corners beside pin 1, outside the silkscreen.
    const std::vector<TNanometrePoint>& PinOneMark() const { return PinOneMark_; }

    TNanometrePoint BodyCentre() const { return BodyCentre_; }
    // The upright rectangle round the courtyard, for the texts.
    const TNanometreBox& Bounds() const { return Bounds_; }

    // The direction of the rows, in degrees counter-clockwise on the screen
    // from +X, in [0, 360): 0 for none.
    double RowDegrees() const { return RowDegrees_; }

private:
    std::vector<TNanometrePoint> Body_, Silkscreen_, Courtyard_, PinOneMark_;
    TNanometrePoint BodyCentre_;
    TNanometreBox Bounds_;
    TPinOneSquare PinOneSquare_;
    double RowDegrees_ = 0;
};
