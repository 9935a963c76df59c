#pragma once

#include "ArrayParameters.h"

#include <optional>
#include <stdexcept>
#include <string>

inline constexpr const char* BatchProgramName = "padarray-batch";

// What the command line asks for.
struct TBatchOptions {
    // The nine texts, as the window's fields would hold them: the default
    // text for each option not given.
    TArrayParameterTexts Texts;
    std::optional<std::string> OutputPath;  // none: the listing goes to standard output
    std::optional<std::string> PicturePath; // none: no picture
    bool Force = false;                     // replace existing files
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
// given twice counts as given last. Throws EUsageError.
TBatchOptions ParseBatchOptions(int ArgumentCount, char* Arguments[]);

// What --help prints: every option with its unit and default.
std::string BatchHelpText();

// What --version prints.
std::string BatchVersionText();
