// Writing a listing's lines with CR LF from text that comes in pieces: the
// bytes are the text with every '\n' made CR LF, wherever the pieces end,
// and every chunk but the last that reaches the sink is over a mebibyte.

#include "CollectingSink.h"
#include "FuzzCheck.h"
#include "ListingFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size < 2) return 0;
    // The first two bytes: the length of the pieces and how often the input
    // is repeated (so that chunks fill up).
    const std::size_t Piece = Data[0] + 1;
    const std::string_view Input(reinterpret_cast<const char*>(Data) + 2, Size - 2);
    // Mostly a few copies; with a second byte of 255, repeated to over two
    // mebibytes, so that chunks fill up.
    const std::size_t Repeats =
        Input.empty()    ? 1
        : Data[1] == 255 ? (std::size_t{2} << 20) / Input.size() + 1
                         : std::min<std::size_t>(std::size_t{1} << (Data[1] % 4), 16384 / Input.size() + 1);
    std::string Text;
    for (std::size_t Copy = 0; Copy < Repeats; ++Copy) Text.append(Input);

    TCollectingSink Sink;
    {
        TListingLineWriter Lines(Sink);
        for (std::size_t Start = 0; Start < Text.size(); Start += Piece)
            Lines.Append(std::string_view(Text).substr(Start, Piece));
        Lines.Finish();
    }
    std::string Expected(2 * Text.size(), '\0');
    std::size_t Used = 0;
    for (const char Char : Text) {
        if (Char == '\n') Expected[Used++] = '\r';
        Expected[Used++] = Char;
    }
    Expected.resize(Used);
    Require(Sink.Text == Expected, "the text with every line break made CR LF");
    for (std::size_t Index = 0; Index + 1 < Sink.Chunks.size(); ++Index)
        Require(Sink.Chunks[Index] > (std::size_t{1} << 20), "every chunk but the last over a mebibyte");
    return 0;
}
