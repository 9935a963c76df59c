#pragma once

#include <optional>
#include <string>
#include <string_view>

// The footprint formats that a listing converts to, each chosen by the
// extension of the file's name.
enum class TFootprintFormat {
    Kicad, // ".kicad_mod": KiCad's footprint
    Geda,  // ".fp": the footprint of gEDA and pcb-rnd
};

// The format that a file's name asks for, as written (lower case); none for
// any other name, which holds the listing itself.
std::optional<TFootprintFormat> FootprintFormatOf(std::string_view Path);

// The footprint's name: the file's name without its folder and extension.
std::string FootprintNameOf(std::string_view Path);
