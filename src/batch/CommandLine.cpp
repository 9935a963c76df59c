#include "CommandLine.h"

#include "FootprintFormat.h"
#include "ParameterFields.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include <getopt.h>

namespace {

// The unit of a field's value, as the help names it.
const char* UnitName(TFieldKind Kind)
{
    // Both kinds of thousandths leave the switch for the return below it, which also gives every
    // path a value.
    switch (Kind) {
    case TFieldKind::Degrees:
        return "degrees";
    case TFieldKind::Count:
        return "count";
    case TFieldKind::Thousandths:
    case TFieldKind::WholeThousandths:
        break;
    }
    return "thousandths";
}

// getopt_long's code for each option: the parameters count from FirstCode in
// the window's order (FieldsFromTop), the others follow. Codes above any character keep them apart from short
// options.
constexpr int FirstCode = 256;
enum : int {
    OutputCode = FirstCode + static_cast<int>(ParameterCount),
    SvgCode,
    FootprintCode,
    NumberingCode,
    FirstNumberCode,
    OriginCode,
    ModelCode,
    FromCode,
    ForceCode,
    StrictCode,
    HelpCode,
    VersionCode,
};

// One row serves both getopt_long and the help, so an option cannot be parsed without being
// described. HasArgument and Value have to agree, because the help shows "=FILE" by Value alone.
struct TOtherOption {
    const char* Name;
    int HasArgument;
    int Code;
    const char* Value; // shown in the help, or nullptr
    const char* Help;
};

const TOtherOption OtherOptions[] = {
    {"output", required_argument, OutputCode, "FILE",
     "write the listing to FILE instead of standard output,\nthrough the window's safe save ('-': standard "
     "output)"},
    {"svg", required_argument, SvgCode, "FILE", "also draw the array in FILE, an SVG picture"},
    {"footprint", required_argument, FootprintCode, "FILE",
     "also write the array as a footprint in FILE, by its\nextension: .kicad_mod for KiCad, .fp for gEDA and "
     "pcb-rnd"},
    {"numbering", required_argument, NumberingCode, "ORDER",
     "number the footprint's pads in ORDER: rows (as the\nlisting runs, the default), columns, rows-snake "
     "or\n"
     "columns-snake (every second one run backwards), around\n(counter-clockwise round two lines, as a DIP), "
     "grid\n"
     "(A1, A2 ... B1: a letter for the row)"},
    {"first-number", required_argument, FirstNumberCode, "N",
     "the number of the footprint's first pad, or of the\ngrid's first column (default 1)"},
    {"origin", required_argument, OriginCode, "PLACE",
     "pin-1 (the default) puts the footprint's origin at pin 1;\nlisting keeps the listing's coordinates"},
    {"model", required_argument, ModelCode, "PATH", "name the 3D model PATH in the KiCad footprint"},
    {"from", required_argument, FromCode, "FILE",
     "read the listing from FILE ('-': standard input) instead\nof making it, to write it to --footprint or "
     "--output;\n--columns then says how many pads a row holds, where\nthe rows found in the listing are not "
     "the "
     "ones meant"},
    {"force", no_argument, ForceCode, nullptr,
     "replace FILE (of --output, --svg or --footprint) if it\nexists"},
    {"strict", no_argument, StrictCode, nullptr,
     "refuse a text that reads as something other than it\nlooks, and a footprint that a board house would "
     "not "
     "make,\ninstead of telling them"},
    {"help", no_argument, HelpCode, nullptr, "show this help and stop"},
    {"version", no_argument, VersionCode, nullptr, "show the version and stop"},
};

std::vector<option> LongOptions()
{
    std::vector<option> Options;
    Options.reserve(ParameterCount + std::size(OtherOptions) + 1);
    for (std::size_t Index = 0; Index < ParameterCount; ++Index)
        Options.push_back({FieldsFromTop[Index]->OptionName, required_argument, nullptr,
                           FirstCode + static_cast<int>(Index)});
    for (const TOtherOption& Other : OtherOptions)
        Options.push_back({Other.Name, Other.HasArgument, nullptr, Other.Code});
    Options.push_back({nullptr, 0, nullptr, 0});
    return Options;
}

const char* OptionName(int Code)
{
    if (Code >= FirstCode && Code < OutputCode) return FieldsFromTop[Code - FirstCode]->OptionName;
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
    // Without a "=", find gives npos and substr keeps the whole argument; "--fo=a" becomes "--fo".
    const std::string_view Name = Argument.substr(0, Argument.find('='));
    if (Name.starts_with("--") && Name.size() > 2) {
        const std::string_view Prefix = Name.substr(2);
        std::string Matches;
        int Count = 0;
        // The null name of the closing entry must be skipped before it is made into a string_view.
        // For "--fo" the matches include --footprint and --force, so Count passes 1 and the option
        // is called ambiguous.
        for (const option& Option : Options) {
            if (Option.name != nullptr && std::string_view(Option.name).starts_with(Prefix)) {
                Matches += (Count++ == 0 ? "" : ", ") + std::string("--") + Option.name;
            }
        }
        if (Count > 1) return "option " + Quoted(Name) + " is ambiguous: " + Matches;
    }
    return "unknown option " + Quoted(Name);
}

// The values that the footprint's options take, as the options' texts.
struct TFootprintTexts {
    std::optional<std::string> Numbering, FirstNumber, Origin, Model;
};

constexpr std::string_view PinOneOrigin = "pin-1";
constexpr std::string_view ListingOrigin = "listing";
// Numbers up to nine digits: far beyond any part's pins.
constexpr std::size_t MostNumberDigits = 9;

bool AllDigits(std::string_view Text)
{
    return !Text.empty() && Text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::int64_t WholeNumber(std::string_view Text)
{
    std::int64_t Value = 0;
    for (const char Digit : Text) Value = Value * 10 + (Digit - '0');
    return Value;
}

// The footprint's options as their texts give them.
TFootprintOptions FootprintOptionsOf(const TFootprintTexts& Texts)
{
    TFootprintOptions Options;
    if (Texts.Numbering) {
        const std::optional<TNumberingOrder> Order = NumberingOrderNamed(*Texts.Numbering);
        if (!Order) {
            std::string Names;
            for (std::size_t Index = 0; Index < std::size(NumberingOrders); ++Index)
                Names += std::string(Index == 0                                ? ""
                                     : Index + 1 == std::size(NumberingOrders) ? " or "
                                                                               : ", ") +
                         std::string(NumberingOrderName(NumberingOrders[Index]));
            throw EUsageError("option '--numbering' takes " + Names + ", not " + Quoted(*Texts.Numbering));
        }
        Options.Numbering = *Order;
    }
    if (Texts.FirstNumber) {
        if (!AllDigits(*Texts.FirstNumber) || Texts.FirstNumber->size() > MostNumberDigits)
            throw EUsageError("option '--first-number' takes a whole number from 0 to 999999999, not " +
                              Quoted(*Texts.FirstNumber));
        Options.FirstNumber = WholeNumber(*Texts.FirstNumber);
    }
    if (Texts.Origin) {
        if (*Texts.Origin != PinOneOrigin && *Texts.Origin != ListingOrigin)
            throw EUsageError("option '--origin' takes pin-1 or listing, not " + Quoted(*Texts.Origin));
        Options.ListingOrigin = *Texts.Origin == ListingOrigin;
    }
    if (Texts.Model) {
        if (Texts.Model->empty()) throw EUsageError("option '--model' needs a path");
        Options.ModelPath = *Texts.Model;
    }
    return Options;
}

// The rules for options given together. The help and the version need no
// other option, so they are not checked.
void CheckOptionsTogether(TBatchOptions& Options, const TFootprintTexts& Texts)
{
    if (Options.Help || Options.Version) return;
    if (Options.FootprintPath && !FootprintFormatOf(*Options.FootprintPath))
        throw EUsageError("option '--footprint' needs a name ending in .kicad_mod or .fp, not " +
                          Quoted(*Options.FootprintPath));
    if (!Options.FootprintPath) {
        for (const auto& [Name, Text] :
             {std::pair{"numbering", &Texts.Numbering}, std::pair{"first-number", &Texts.FirstNumber},
              std::pair{"origin", &Texts.Origin}, std::pair{"model", &Texts.Model}})
            if (*Text) throw EUsageError(std::string("option '--") + Name + "' needs '--footprint'");
    } else if (Texts.Model && FootprintFormatOf(*Options.FootprintPath) != TFootprintFormat::Kicad) {
        throw EUsageError("option '--model' needs a KiCad footprint (.kicad_mod)");
    }
    Options.Footprint = FootprintOptionsOf(Texts);
    if (!Options.SourcePath) return;
    // The listing read has no array options to follow, and the picture
    // draws the array that they describe; but it may be told how many pads
    // its rows hold.
    for (const TArrayOption& Option : Options.ArrayOptions) {
        if (std::string_view(Option.Name) != "columns")
            throw EUsageError(std::string("option '--") + Option.Name + "' cannot be used with '--from'");
        if (!AllDigits(Option.Text) || Option.Text.size() > MostNumberDigits || WholeNumber(Option.Text) == 0)
            throw EUsageError("option '--columns' with '--from' takes a whole number of pads above 0, not " +
                              Quoted(Option.Text));
        if (!Options.FootprintPath) throw EUsageError("option '--columns' with '--from' needs '--footprint'");
        Options.Footprint.Columns = static_cast<std::size_t>(WholeNumber(Option.Text));
    }
    if (Options.PicturePath) throw EUsageError("option '--svg' cannot be used with '--from'");
    if (!Options.FootprintPath && !Options.OutputPath)
        throw EUsageError("option '--from' needs '--footprint' or '--output'");
}

} // namespace

TBatchOptions ParseBatchOptions(int ArgumentCount, char* Arguments[])
{
    TBatchOptions Result;
    Result.Texts = DefaultParameterTexts();
    const std::vector<option> Options = LongOptions();

    // A leading ':' reports a missing value apart from an unknown option;
    // opterr = 0 keeps getopt_long's own messages out; optind = 0 starts a
    // fresh scan.
    opterr = 0;
    optind = 0;
    bool Given[ParameterCount] = {};
    TFootprintTexts FootprintTexts;
    for (;;) {
        const int Code = getopt_long(ArgumentCount, Arguments, ":", Options.data(), nullptr);
        if (Code == -1) break;
        if (Code >= FirstCode && Code < OutputCode) {
            Result.Texts.*FieldsFromTop[Code - FirstCode]->Text = optarg;
            Given[Code - FirstCode] = true;
            continue;
        }
        switch (Code) {
        case OutputCode:
            Result.OutputPath = optarg;
            break;
        case SvgCode:
            Result.PicturePath = optarg;
            break;
        case FootprintCode:
            Result.FootprintPath = optarg;
            break;
        case NumberingCode:
            FootprintTexts.Numbering = optarg;
            break;
        case FirstNumberCode:
            FootprintTexts.FirstNumber = optarg;
            break;
        case OriginCode:
            FootprintTexts.Origin = optarg;
            break;
        case ModelCode:
            FootprintTexts.Model = optarg;
            break;
        case FromCode:
            Result.SourcePath = optarg;
            break;
        case ForceCode:
            Result.Force = true;
            break;
        case StrictCode:
            Result.Strict = true;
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

    for (std::size_t Index = 0; Index < ParameterCount; ++Index) {
        if (!Given[Index]) continue;
        const TParameterField& Field = *FieldsFromTop[Index];
        Result.ArrayOptions.push_back({Field.OptionName, Field.Kind, Result.Texts.*Field.Text});
    }
    CheckOptionsTogether(Result, FootprintTexts);
    return Result;
}

std::string BatchHelpText()
{
    constexpr std::size_t OptionColumn = 2;
    constexpr std::size_t HelpColumn = 22;
    std::string Text = std::string("Usage: ") + BatchProgramName + " [OPTION]...\n" +
                       "Writes the board listing of a rectangular array of through-hole pads, as\n"
                       "the padarray window's Create makes it, to standard output (CR LF after\n"
                       "each line), and as a footprint for KiCad or gEDA and pcb-rnd; or converts\n"
                       "a listing saved before into a footprint.\n"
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
    for (const TParameterField* Field : FieldsFromTop) {
        AddOption(std::string("--") + Field->OptionName + "=TEXT", std::string(Field->Meaning) + " (" +
                                                                       UnitName(Field->Kind) + ", default " +
                                                                       Field->DefaultText + ")");
    }
    Text += "\nOutput:\n";
    for (const TOtherOption& Other : OtherOptions) {
        std::string Left = std::string("--") + Other.Name;
        if (Other.Value != nullptr) Left += std::string("=") + Other.Value;
        AddOption(Left, Other.Help);
    }
    Text += "\n"
            "Where an option's text reads as something other than it looks, a line on\n"
            "standard error says what it reads as, and the command goes on. So it does\n"
            "for a footprint that a board house would not make (the copper of two pads\n"
            "closer than 0.2 mm, a ring of copper under 0.15 mm round a hole, a drill\n"
            "under 0.2 mm) and for a footprint's name beyond KiCad's A-Z a-z 0-9 _ - . , +.\n"
            "Under --strict these are wrong usage, and nothing is written.\n"
            "\n"
            "An error is reported on standard error in the words of the window's error\n"
            "box, after the name of the file it concerns, with status 1. A listing cut\n"
            "short by an error is still written, but no footprint of it; a listing that\n"
            "cannot be read, or whose pads a footprint cannot hold, writes nothing.\n"
            "Wrong usage has status 2. A closed pipe on standard output ends the\n"
            "command quietly, as the signal SIGPIPE ends other tools.\n";
    return Text;
}

std::string BatchVersionText()
{
    // PADARRAY_VERSION has to be text, since a number cannot be added to a std::string.
    return std::string(BatchProgramName) + " " + PADARRAY_VERSION + "\n";
}
