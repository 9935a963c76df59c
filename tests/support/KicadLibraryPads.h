#pragma once

// Four footprints of KiCad's library (repository KiCad/kicad-footprints),
// as the reference that the numbering must meet: each pad's number and
// place in millimetres, Y pointing down, pin 1 at the origin, as the file
// named gives them.

#include <map>
#include <string>
#include <utility>
#include <vector>

using TKicadPads = std::map<std::string, std::pair<double, double>>;

struct TKicadLibraryPart {
    std::string Name; // the footprint's name, which is its file's
    TKicadPads Pads;
};

// Count pads from (X, Y) on by (StepX, StepY) mm, numbered from First by
// NumberStep.
inline void AddKicadLine(TKicadPads& Pads, int First, int Count, int NumberStep, double X, double Y,
                         double StepX, double StepY)
{
    for (int Index = 0; Index < Count; ++Index)
        Pads[std::to_string(First + Index * NumberStep)] = {X + Index * StepX, Y + Index * StepY};
}

inline std::vector<TKicadLibraryPart> KicadLibraryParts()
{
    // Package_DIP.pretty/DIP-16_W7.62mm.kicad_mod: 1 to 8 down at x 0,
    // 9 to 16 up at x 7.62.
    TKicadLibraryPart Dip{"DIP-16_W7.62mm", {}};
    AddKicadLine(Dip.Pads, 1, 8, 1, 0, 0, 0, 2.54);
    AddKicadLine(Dip.Pads, 9, 8, 1, 7.62, 17.78, 0, -2.54);
    // Connector_PinHeader_2.54mm.pretty/PinHeader_2x20_P2.54mm_Vertical.kicad_mod:
    // the odd numbers down at x 0, the even ones at x 2.54.
    TKicadLibraryPart Header2x20{"PinHeader_2x20_P2.54mm_Vertical", {}};
    AddKicadLine(Header2x20.Pads, 1, 20, 2, 0, 0, 0, 2.54);
    AddKicadLine(Header2x20.Pads, 2, 20, 2, 2.54, 0, 0, 2.54);
    // Connector_PinHeader_2.54mm.pretty/PinHeader_1x10_P2.54mm_Vertical.kicad_mod:
    // 1 to 10 down at x 0.
    TKicadLibraryPart Header1x10{"PinHeader_1x10_P2.54mm_Vertical", {}};
    AddKicadLine(Header1x10.Pads, 1, 10, 1, 0, 0, 0, 2.54);
    // Connector_PinHeader_1.27mm.pretty/PinHeader_2x10_P1.27mm_Vertical.kicad_mod:
    // the odd numbers down at x 0, the even ones at x 1.27.
    TKicadLibraryPart Header2x10{"PinHeader_2x10_P1.27mm_Vertical", {}};
    AddKicadLine(Header2x10.Pads, 1, 10, 2, 0, 0, 0, 1.27);
    AddKicadLine(Header2x10.Pads, 2, 10, 2, 1.27, 0, 0, 1.27);
    return {Dip, Header2x20, Header1x10, Header2x10};
}
