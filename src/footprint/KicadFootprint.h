#pragma once

#include "FootprintTextOut.h"

class TFootprint;

// The footprint as KiCad's .kicad_mod (the format of version 20211014, which
// KiCad 6 and every later version read), '\n' line ends: its description and
// tags, the reference on the silkscreen, the value (the name) and the
// reference again on the fabrication layer, the body, silkscreen and
// courtyard outlines and the pin-1 mark, the pads (pin 1 square, the others
// round) and a 3D model where one is named.
void WriteKicadFootprint(const TFootprint& Footprint, TFootprintTextOut& Out);
