#include "CommandLine.h"

#include "DefaultFieldTexts.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include <getopt.h>

namespace {

// One option for each of the window's fields, in the window's order.
struct TParameterOption {
    const char* Name;
    std::string TArrayParameterTexts::*Text;
    const char* DefaultText;
    const char* Meaning;
    const char* Unit;
};

const TParameterOption ParameterOptions[] = {
    {"x-offset", &TArrayParameterTexts::XOffset, DefaultFieldTexts::XOffset, "X of the first pad's centre",
     "thousandths"},
    {"y-offset", &TArrayParameterTexts::YOffset, DefaultFieldTexts::YOffset, "Y of the first pad's centre",
     "thousandths"},
    {"angle", &TArrayParameterTexts::Angle, DefaultFieldTexts::Angle, "turn of the array from +Y towards +X",
     "degrees"},
    {"columns", &TArrayParameterTexts::Columns, DefaultFieldTexts::Columns, "number of pads in each row",
     "count"},
    {"rows", &TArrayParameterTexts::Rows, DefaultFieldTexts::Rows, "number of rows", "count"},
    {"pin-spacing", &TArrayParameterTexts::PinSpacing, DefaultFieldTexts::PinSpacing,
     "between the pads of a row", "thousandths"},
    {"row-spacing", &TArrayParameterTexts::RowSpacing, DefaultFieldTexts::RowSpacing, "between the rows",
     "thousandths"},
    {"pad-size", &TArrayParameterTexts::PadSize, DefaultFieldTexts::PadSize, "pad diameter", "thousandths"},
    {"hole-size", &TArrayParameterTexts::HoleSize, DefaultFieldTexts::HoleSize, "hole diameter",
     "thousandths"},
};
constexpr int ParameterCount = static_cast<int>(std::size(ParameterOptions));

// getopt_long's code for each option: the parameters count from FirstCode,
// the others follow. Codes above any character keep them apart from short
// options.
constexpr int FirstCode = 256;
enum : int {
    OutputCode = FirstCode + ParameterCount,
    SvgCode,
    ForceCode,
    HelpCode,
    VersionCode,
};

struct TOtherOption {
    const char* Name;
    int HasArgument;
    int Code;
    const char* Value; // shown in the help, or nullptr
    const char* Help;
};

const TOtherOption OtherOptions[] = {
    {"output", required_argument, OutputCode, "FILE",
     "write the listing to FILE instead of standard output,\nthrough the window's safe save"},
    {"svg", required_argument, SvgCode, "FILE", "also draw the array in FILE, an SVG picture"},
    {"force", no_argument, ForceCode, nullptr, "replace FILE (of --output or --svg) if it exists"},
    {"help", no_argument, HelpCode, nullptr, "show this help and stop"},
    {"version", no_argument, VersionCode, nullptr, "show the version and stop"},
};

std::vector<option> LongOptions()
{
    std::vector<option> Options;
    Options.reserve(ParameterCount + std::size(OtherOptions) + 1);
    for (int Index = 0; Index < ParameterCount; ++Index)
        Options.push_back({ParameterOptions[Index].Name, required_argument, nullptr, FirstCode + Index});
    for (const TOtherOption& Other : OtherOptions)
        Options.push_back({Other.Name, Other.HasArgument, nullptr, Other.Code});
    Options.push_back({nullptr, 0, nullptr, 0});
    return Options;
}

const char* OptionName(int Code)
{
    if (Code >= FirstCode && Code < FirstCode + ParameterCount)
        return ParameterOptions[Code - FirstCode].Name;
    for (const TOtherOption& Other : OtherOptions)
        if (Other.Code == Code) return Other.Name;
    return "?";
}

std::string Quoted(std::string_view Text)
{
    return "'" + std::string(Text) + "'";
}

// The message for an option that getopt_long does not know: the argument as
// given up to any "=", and the options it may abbreviate when it is
// ambiguous.
std::string UnknownOption(std::string_view Argument, const std::vector<option>& Options)
{
    const std::string_view Name = Argument.substr(0, Argument.find('='));
    if (Name.starts_with("--") && Name.size() > 2) {
        const std::string_view Prefix = Name.substr(2);
        std::string Matches;
        int Count = 0;
        for (const option& Option : Options) {
            if (Option.name != nullptr && std::string_view(Option.name).starts_with(Prefix)) {
                Matches += (Count++ == 0 ? "" : ", ") + std::string("--") + Option.name;
            }
        }
        if (Count > 1) return "option " + Quoted(Name) + " is ambiguous: " + Matches;
    }
    return "unknown option " + Quoted(Name);
}

} // namespace

TBatchOptions ParseBatchOptions(int ArgumentCount, char* Arguments[])
{
    TBatchOptions Result;
    Result.Texts = DefaultFieldTexts::All();
    const std::vector<option> Options = LongOptions();

    // A leading ':' reports a missing value apart from an unknown option;
    // opterr = 0 keeps getopt_long's own messages out; optind = 0 starts a
    // fresh scan.
    opterr = 0;
    optind = 0;
    for (;;) {
        const int Code = getopt_long(ArgumentCount, Arguments, ":", Options.data(), nullptr);
        if (Code == -1) break;
        if (Code >= FirstCode && Code < FirstCode + ParameterCount) {
            Result.Texts.*ParameterOptions[Code - FirstCode].Text = optarg;
            continue;
        }
        switch (Code) {
        case OutputCode:
            Result.OutputPath = optarg;
            break;
        case SvgCode:
            Result.PicturePath = optarg;
            break;
        case ForceCode:
            Result.Force = true;
            break;
        case HelpCode:
            Result.Help = true;
            break;
        case VersionCode:
            Result.Version = true;
            break;
        case ':':
            throw EUsageError("option " + Quoted(std::string("--") + OptionName(optopt)) + " needs a value");
        default:
            // '?': an option with a value it does not take (optopt is its
            // code), an unknown short option (optopt is its letter) or an
            // unknown or ambiguous long option (optopt is 0).
            if (optopt >= FirstCode)
                throw EUsageError("option " + Quoted(std::string("--") + OptionName(optopt)) +
                                  " takes no value");
            if (optopt > 0)
                throw EUsageError("unknown option " + Quoted(std::string("-") + static_cast<char>(optopt)));
            throw EUsageError(UnknownOption(Arguments[optind - 1], Options));
        }
    }
    if (optind < ArgumentCount) throw EUsageError("unexpected argument " + Quoted(Arguments[optind]));
    return Result;
}

std::string BatchHelpText()
{
    constexpr std::size_t OptionColumn = 2;
    constexpr std::size_t HelpColumn = 22;
    std::string Text = std::string("Usage: ") + BatchProgramName + " [OPTION]...\n" +
                       "Writes the board listing of a rectangular array of through-hole pads, as\n"
                       "the padarray window's Create makes it, to standard output (CR LF after\n"
                       "each line).\n"
                       "\n"
                       "The array (each value is read exactly as the window's field of the same\n"
                       "name reads its text, so --pin-spacing=2.54mm reads as 254; distances are\n"
                       "in thousandths of an inch):\n";
    const auto AddOption = [&](std::string Left, std::string_view Help) {
        Left.insert(0, OptionColumn, ' ');
        if (Left.size() + 1 >= HelpColumn) {
            Left += '\n';
            Left.append(HelpColumn, ' ');
        } else {
            Left.append(HelpColumn - Left.size(), ' ');
        }
        Text += Left;
        // Further lines of the help are indented to its column.
        for (const char Char : Help) {
            Text += Char;
            if (Char == '\n') Text.append(HelpColumn, ' ');
        }
        Text += '\n';
    };
    for (const TParameterOption& Option : ParameterOptions) {
        AddOption(std::string("--") + Option.Name + "=TEXT",
                  std::string(Option.Meaning) + " (" + Option.Unit + ", default " + Option.DefaultText + ")");
    }
    Text += "\nOutput:\n";
    for (const TOtherOption& Other : OtherOptions) {
        std::string Left = std::string("--") + Other.Name;
        if (Other.Value != nullptr) Left += std::string("=") + Other.Value;
        AddOption(Left, Other.Help);
    }
    Text += "\n"
            "An error is reported on standard error in the words of the window's error\n"
            "box, with status 1; a listing cut short by an error is still written.\n"
            "Wrong usage has status 2.\n";
    return Text;
}

std::string BatchVersionText()
{
    return std::string(BatchProgramName) + " " + PADARRAY_VERSION + "\n";
}
