#include "Footprint.h"

#include "FootprintChecks.h"
#include "FootprintPadReading.h"
#include "GedaFootprint.h"
#include "KicadFootprint.h"

#include <optional>
#include <utility>

TFootprint::TNumberedPads TFootprint::NumberedPads(std::vector<TNanometrePad> Pads,
                                                   const TFootprintOptions& Options)
{
    TPadNumbering Numbering(Pads, Options.Numbering, Options.FirstNumber, Options.Columns);
    if (!Options.ListingOrigin && !Pads.empty()) {
        // Exact: whole nanometres less whole nanometres.
        const TNanometrePad PinOne = Pads[Numbering.PinOne()];
        for (std::size_t Index = 0; Index < Pads.size(); ++Index) {
            TNanometrePad& Pad = Pads[Index];
            Pad.X -= PinOne.X;
            Pad.Y -= PinOne.Y;
            if (!WithinFootprintReach(Pad))
                throw EListingReadError("Line " + std::to_string(ListingPadLine(Index)) +
                                        ": the pad reaches beyond the " + FootprintRangeText() +
                                        " from pin 1 that a footprint holds");
        }
    }
    return {std::move(Pads), Numbering};
}

TFootprint::TFootprint(TFootprintFormat Format, std::string_view Name, std::size_t LineCount,
                       const TListingLineAt& LineAt, const TFootprintOptions& Options)
    : TFootprint(Format, Name, ReadFootprintPads(LineCount, LineAt), Options)
{}

TFootprint::TFootprint(TFootprintFormat Format, std::string_view Name, std::vector<TNanometrePad> Pads,
                       const TFootprintOptions& Options)
    : Format_(Format), Name_(Name), ModelPath_(Options.ModelPath),
      Numbered_(NumberedPads(std::move(Pads), Options)),
      // KiCad turns pad 1's square with the rows; gEDA's stand upright.
      Drawing_(Numbered_.Pads, Numbered_.Numbering, Format == TFootprintFormat::Kicad),
      Description_(DescribeFootprint(Numbered_.Pads, Numbered_.Numbering, !Options.ListingOrigin)),
      Warnings_(FootprintBuildWarnings(Numbered_.Pads, Numbered_.Numbering, Drawing_.PinOneSquare()))
{
    if (std::optional<std::string> NameWarning = FootprintNameWarning(Name_);
        NameWarning && Format == TFootprintFormat::Kicad)
        Warnings_.push_back(std::move(*NameWarning));
}

TFootprint::TFootprint(TFootprintFormat Format, std::string_view Name,
                       std::span<const std::string_view> Lines, const TFootprintOptions& Options)
    : TFootprint(
          Format, Name, Lines.size(), [Lines](std::size_t Index) { return Lines[Index]; }, Options)
{}

void TFootprint::Write(const TFootprintPieceTaker& Take) const
{
    TFootprintTextOut Out(Take);
    switch (Format_) {
    case TFootprintFormat::Kicad:
        WriteKicadFootprint(*this, Out);
        break;
    case TFootprintFormat::Geda:
        WriteGedaFootprint(*this, Out);
        break;
    }
    Out.Finish();
}

std::string TFootprint::Text() const
{
    std::string Text;
    Write([&Text](std::string_view Piece) { Text += Piece; });
    return Text;
}
