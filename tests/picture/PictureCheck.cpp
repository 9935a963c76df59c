#include "PictureCheck.h"

#include <cmath>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

namespace {

// A number as SVG writes it: sign, digits with at most one point, and an
// optional exponent. No "inf" or "nan", which XML accepts and SVG does not.
bool IsSvgNumber(const std::string& Text)
{
    static const std::regex Number(R"([+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    if (!std::regex_match(Text, Number)) return false;
    return std::isfinite(std::strtod(Text.c_str(), nullptr));
}

} // namespace

std::string PictureFaults(const TSvgDocument& Picture)
{
    if (!Picture.WellFormed()) return "not well-formed: " + Picture.ParseErrors();
    std::string Faults = Picture.DtdErrors();

    // Attributes that hold one number, a length or a list of numbers.
    static const std::set<std::string> Numeric = {"x",
                                                  "y",
                                                  "x1",
                                                  "y1",
                                                  "x2",
                                                  "y2",
                                                  "r",
                                                  "width",
                                                  "height",
                                                  "stroke-width",
                                                  "font-size",
                                                  "viewBox",
                                                  "stroke-dasharray",
                                                  "refX",
                                                  "refY",
                                                  "markerWidth",
                                                  "markerHeight"};
    for (const TSvgDocument::TElement& Element : Picture.Select("//*")) {
        for (const auto& [Name, Value] : Element.Attributes()) {
            std::vector<std::string> Numbers;
            if (Numeric.count(Name) != 0) {
                std::string Text = Value;
                if ((Name == "width" || Name == "height") && Text.ends_with("mm"))
                    Text.resize(Text.size() - 2);
                std::istringstream Words(Text);
                for (std::string Word; Words >> Word;) Numbers.push_back(Word);
            } else if (Name == "d") {
                // Path data: commands and numbers separated by blanks.
                std::istringstream Words(Value);
                for (std::string Word; Words >> Word;)
                    if (Word.find_first_of("MLHVZmlhvz") == std::string::npos) Numbers.push_back(Word);
            }
            for (const std::string& Number : Numbers) {
                if (!IsSvgNumber(Number))
                    Faults += "<" + Element.Name() + " " + Name + "=\"" + Value + "\">: " + Number + "\n";
            }
        }
    }
    return Faults;
}
