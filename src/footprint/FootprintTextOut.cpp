#include "FootprintTextOut.h"

#include "FootprintPads.h"
#include "PadNumbering.h"

TFootprintTextOut::TFootprintTextOut(const TFootprintPieceTaker& Take) : Take_(Take)
{
    Piece_.reserve(PieceSize + PieceSize / 4);
}

TFootprintTextOut& TFootprintTextOut::operator<<(std::string_view Text)
{
    Piece_ += Text;
    HandOnWhenFull();
    return *this;
}

TFootprintTextOut& TFootprintTextOut::operator<<(char Character)
{
    Piece_ += Character;
    HandOnWhenFull();
    return *this;
}

TFootprintTextOut& TFootprintTextOut::Millimetres(std::int64_t Nanometres)
{
    char Text[MillimetreTextRoom];
    return *this << std::string_view(Text,
                                     static_cast<std::size_t>(WriteMillimetreText(Text, Nanometres) - Text));
}

TFootprintTextOut& TFootprintTextOut::PadNumber(const TPadNumbering& Numbering, std::size_t Index)
{
    char Text[TPadNumbering::NumberTextRoom];
    return *this << std::string_view(Text, static_cast<std::size_t>(Numbering.WriteText(Index, Text) - Text));
}

void TFootprintTextOut::Finish()
{
    if (!Piece_.empty()) Take_(Piece_);
    Piece_.clear();
}
