/*
 * Tries each given option's text first, then turns the notes of its field reading into one line,
 * so that texts whose reading fails are left to the error that follows.
 */
#include "OptionReadings.h"

#include "FieldReadingTip.h"
#include "NumberReading.h"

#include <exception>

namespace {

// Whether reading Text for a field of Kind ends in an error.
bool ReadingFails(TFieldKind Kind, const std::string& Text)
{
    // The other kinds are not tried and count as readable.
    if (Kind != TFieldKind::Thousandths && Kind != TFieldKind::Degrees) return false;
    try {
        static_cast<void>(ReadDecimal(Text));
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

std::vector<std::string> MisreadOptionLines(std::span<const TArrayOption> Options)
{
    std::vector<std::string> Lines;
    for (const TArrayOption& Option : Options) {
        if (ReadingFails(Option.Kind, Option.Text)) continue;
        const TFieldReading Reading = ReadFieldText(Option.Kind, Option.Text);
        // No notes means that the text reads as it looks.
        if (Reading.Notes.empty()) continue;
        std::string Line = std::string("--") + Option.Name + " '" + Option.Text + "' " + Reading.Value + ": ";
        for (std::size_t Index = 0; Index < Reading.Notes.size(); ++Index)
            Line += (Index == 0 ? "" : "; ") + Reading.Notes[Index];
        Lines.push_back(Line + ".");
    }
    return Lines;
}
