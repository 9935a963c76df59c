#include "FootprintFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TNameCase {
    std::string Path;
    std::optional<TFootprintFormat> Format;
    std::string Name;
};

TEST(FootprintFormat, FollowsTheExtensionOfTheFileNameAndNamesTheFootprintAfterIt)
{
    const TNameCase Cases[] = {
        {"array.kicad_mod", TFootprintFormat::Kicad, "array"},
        {"array.fp", TFootprintFormat::Geda, "array"},
        {"lib/Pads.pretty/DIP-8.kicad_mod", TFootprintFormat::Kicad, "DIP-8"},
        {"/tmp/a.b/array.2.fp", TFootprintFormat::Geda, "array.2"},
        {"array.pcb", std::nullopt, "array"},
        {"array", std::nullopt, "array"},
        {"array.txt", std::nullopt, "array"},
        // Written as board tools name them, in lower case.
        {"array.KICAD_MOD", std::nullopt, "array"},
        {"array.FP", std::nullopt, "array"},
        {"array.kicad_mod.bak", std::nullopt, "array.kicad_mod"},
        {"array.fpx", std::nullopt, "array"},
        {"arrayfp", std::nullopt, "arrayfp"},
        // A name that is only the extension is a hidden file, no footprint.
        {".fp", std::nullopt, ".fp"},
        {"dir/.kicad_mod", std::nullopt, ".kicad_mod"},
        {"fp.d/array", std::nullopt, "array"},
        {"-", std::nullopt, "-"},
    };
    for (const TNameCase& Case : Cases) {
        SCOPED_TRACE(Case.Path);
        EXPECT_EQ(FootprintFormatOf(Case.Path), Case.Format);
        EXPECT_EQ(FootprintNameOf(Case.Path), Case.Name);
    }
}

} // namespace
