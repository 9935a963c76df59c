#include "FootprintFormat.h"

#include <cstddef>

namespace {

constexpr std::string_view KicadExtension = ".kicad_mod";
constexpr std::string_view GedaExtension = ".fp";

std::string_view FileNameOf(std::string_view Path)
{
    const std::size_t Slash = Path.rfind('/');
    return Slash == std::string_view::npos ? Path : Path.substr(Slash + 1);
}

} // namespace

std::optional<TFootprintFormat> FootprintFormatOf(std::string_view Path)
{
    const std::string_view Name = FileNameOf(Path);
    // The extension follows a name of at least one character.
    if (Name.size() > KicadExtension.size() && Name.ends_with(KicadExtension)) return TFootprintFormat::Kicad;
    if (Name.size() > GedaExtension.size() && Name.ends_with(GedaExtension)) return TFootprintFormat::Geda;
    return std::nullopt;
}

std::string FootprintNameOf(std::string_view Path)
{
    const std::string_view Name = FileNameOf(Path);
    const std::size_t Dot = Name.rfind('.');
    return std::string(Dot == std::string_view::npos || Dot == 0 ? Name : Name.substr(0, Dot));
}
