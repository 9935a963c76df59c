#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TPadNumbering;

// What takes a footprint's text, piece by piece, in order.
using TFootprintPieceTaker = std::function<void(std::string_view Piece)>;

// A footprint's text as it is written: gathered into pieces of about a
// mebibyte, each handed on as it fills, so that the text of a million pads
// is never held whole.
class TFootprintTextOut {
public:
    explicit TFootprintTextOut(const TFootprintPieceTaker& Take);
    TFootprintTextOut(const TFootprintTextOut&) = delete;
    TFootprintTextOut& operator=(const TFootprintTextOut&) = delete;
    ~TFootprintTextOut() = default;

    TFootprintTextOut& operator<<(std::string_view Text);
    TFootprintTextOut& operator<<(char Character);
    // Nanometres as MillimetreText writes them.
    TFootprintTextOut& Millimetres(std::int64_t Nanometres);
    // The number of the pad of this index.
    TFootprintTextOut& PadNumber(const TPadNumbering& Numbering, std::size_t Index);
    // Hands on what is gathered.
    void Finish();

private:
    void HandOnWhenFull()
    {
        if (Piece_.size() >= PieceSize) Finish();
    }

    static constexpr std::size_t PieceSize = std::size_t{1} << 20;

    const TFootprintPieceTaker& Take_;
    std::string Piece_;
};
