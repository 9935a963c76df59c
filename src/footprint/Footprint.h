#pragma once

#include "FootprintDescription.h"
#include "FootprintDrawing.h"
#include "FootprintFormat.h"
#include "FootprintOptions.h"
#include "FootprintPads.h"
#include "FootprintTextOut.h"
#include "ListingReader.h"
#include "PadNumbering.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A footprint of a listing's pads in one format, worked out whole before any
// of its text is written: the pads checked and numbered, pin 1 at the
// origin (or the listing's coordinates kept), the drawing round them, the
// description, and what would keep a board house from making it.
class TFootprint {
public:
    // Reads LineCount lines, each given by LineAt (a listing of a million
    // pads need not be cut into a vector of lines). Throws EListingReadError
    // naming the line for a listing that cannot be read or pads that the
    // format cannot hold, also once pin 1 is the origin, and ENumberingError
    // for pads that the numbering cannot number.
    TFootprint(TFootprintFormat Format, std::string_view Name, std::size_t LineCount,
               const TListingLineAt& LineAt, const TFootprintOptions& Options);
    TFootprint(TFootprintFormat Format, std::string_view Name, std::span<const std::string_view> Lines,
               const TFootprintOptions& Options);
    // Of pads read already (ReadFootprintPads), in the listing's order.
    TFootprint(TFootprintFormat Format, std::string_view Name, std::vector<TNanometrePad> Pads,
               const TFootprintOptions& Options);

    TFootprintFormat Format() const { return Format_; }
    const std::string& Name() const { return Name_; }
    // In the listing's order, moved so that pin 1 is the origin unless the
    // listing's origin is kept.
    std::span<const TNanometrePad> Pads() const { return Numbered_.Pads; }
    const TPadNumbering& Numbering() const { return Numbered_.Numbering; }
    const TFootprintDrawing& Drawing() const { return Drawing_; }
    const TFootprintDescription& Description() const { return Description_; }
    const std::string& ModelPath() const { return ModelPath_; }

    // What a board house would not make of it (FootprintBuildWarnings), then
    // a name that KiCad's library conventions leave out: sentences without
    // their full stop, to be told before the footprint is written.
    const std::vector<std::string>& Warnings() const { return Warnings_; }

    // The whole text, '\n' after every line, in pieces.
    void Write(const TFootprintPieceTaker& Take) const;
    std::string Text() const;

private:
    struct TNumberedPads {
        std::vector<TNanometrePad> Pads;
        TPadNumbering Numbering;
    };
    static TNumberedPads NumberedPads(std::vector<TNanometrePad> Pads, const TFootprintOptions& Options);

    TFootprintFormat Format_;
    std::string Name_;
    std::string ModelPath_;
    TNumberedPads Numbered_;
    TFootprintDrawing Drawing_;
    TFootprintDescription Description_;
    std::vector<std::string> Warnings_;
};
