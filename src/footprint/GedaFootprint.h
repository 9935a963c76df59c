#pragma once

#include "FootprintTextOut.h"

class TFootprint;

// The footprint as the .fp element of gEDA and pcb-rnd, '\n' line ends: the
// pins by their numbers (pin 1 square, the others round) and the silkscreen
// outline and pin-1 mark as element lines.
void WriteGedaFootprint(const TFootprint& Footprint, TFootprintTextOut& Out);
