#pragma once

#include "ArrayParameters.h"
#include "FieldKind.h"
#include "FootprintOptions.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr const char* BatchProgramName = "padarray-batch";

// The name of standard output as --output's value, and of standard input as
// --from's.
inline constexpr const char* StandardStreamName = "-";

// One of the nine options of the array as the command line gives it.
struct TArrayOption {
    const char* Name; // without its "--"
    TFieldKind Kind;  // how the window's field of that name reads its text
    std::string Text; // the last text given
};

// What the command line asks for.
struct TBatchOptions {
    // The nine texts, as the window's fields would hold them: the default
    // text for each option not given.
    TArrayParameterTexts Texts;
    // The options of the array that were given, in the window's order.
    std::vector<TArrayOption> ArrayOptions;
    std::optional<std::string> OutputPath;    // none: the listing goes to standard output
    std::optional<std::string> PicturePath;   // none: no picture
    std::optional<std::string> FootprintPath; // none: no footprint
    std::optional<std::string> SourcePath;    // a listing to read instead of making one
    // How the footprint is numbered and placed; its Columns only with
    // --from, where the listing's rows are not known.
    TFootprintOptions Footprint;
    bool Force = false;  // replace existing files
    bool Strict = false; // refuse a text that reads otherwise than it looks
    bool Help = false;
    bool Version = false;
};

// A command line that cannot be read: an unknown option, a missing value, a
// value for an option that takes none, an argument that is no option. The
// message says which, without the program's name.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the command line with getopt_long: long options only, each value
// taken as it is (so "--x-offset -100" gives the text "-100"), "=" or the
// next argument for a value, any unambiguous prefix of a name. An option
// given twice counts as given last. Also refuses what the options cannot do
// together: --from with an option of the array but --columns, or with
// --svg, --from with nothing to write, a --footprint name without a
// footprint's extension, the footprint's options without --footprint,
// --model without a KiCad footprint; and values that the footprint's
// options do not take. Throws EUsageError.
TBatchOptions ParseBatchOptions(int ArgumentCount, char* Arguments[]);

// What --help prints: every option with its unit and default.
std::string BatchHelpText();

// What --version prints.
std::string BatchVersionText();
