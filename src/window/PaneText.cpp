#include "PaneText.h"

#include "PaneLines.h"

#include <emmintrin.h>

namespace {

// Copies the leading ASCII characters of [Char, End) to Out, eight at a time,
// and moves both past them.
void CopyAscii(const char16_t*& Char, const char16_t* End, char*& Out)
{
    const __m128i NonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    while (End - Char >= 8) {
        const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Char));
        // One bit per byte: set where a unit has bits above 0x7F.
        const int Mask = _mm_movemask_epi8(
            _mm_cmpeq_epi16(_mm_and_si128(Units, NonAscii), _mm_setzero_si128()));
        // Narrowed to bytes: exact for the ASCII units, which are all that is kept.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), _mm_packus_epi16(Units, Units));
        if (Mask == 0xFFFF) {
            Char += 8;
            Out += 8;
            continue;
        }
        const int Ascii = __builtin_ctz(~Mask & 0xFFFF) / 2;
        Char += Ascii;
        Out += Ascii;
        return;
    }
    while (Char < End && *Char < 0x80) *Out++ = static_cast<char>(*Char++);
}

bool IsLineBreak(char16_t Char)
{
    return Char == QChar::ParagraphSeparator || Char == QChar::LineSeparator;
}

} // namespace

void TPaneLineReader::Append(QStringView Text)
{
    // Room for the worst case: three bytes for each UTF-16 unit. The room
    // keeps what was written into it before.
    char* const Begin = Writer_.Room(3 * static_cast<std::size_t>(Text.size()) + 1);
    char* Out = Begin;
    const char16_t* Char = Text.utf16();
    const char16_t* const End = Char + Text.size();
    while (Char < End) {
        CopyAscii(Char, End, Out);
        if (Char == End) break;
        if (IsLineBreak(*Char)) {
            *Out++ = '\n';
            ++Char;
            ++Breaks_;
        } else {
            // A run of other characters (surrogate pairs stay together),
            // encoded by the system's codec.
            const char16_t* RunEnd = Char + 1;
            while (RunEnd < End && *RunEnd >= 0x80 && !IsLineBreak(*RunEnd)) ++RunEnd;
            Out = Encoder_.appendToBuffer(Out, QStringView(Char, RunEnd));
            Char = RunEnd;
        }
    }
    Writer_.Wrote(Out);
    Written_ += static_cast<std::size_t>(Out - Begin);
}

void TPaneLineReader::AppendLineBreak()
{
    char* const End = Writer_.Room(1);
    *End = '\n';
    Writer_.Wrote(End + 1);
    ++Written_;
    ++Breaks_;
}

void TPaneLineReader::Finish()
{
    Lines_.Reserve(Breaks_ + 1, 0);
    char* const End = Writer_.Room(1);
    AddWrittenPaneLines(Writer_, End - Written_, End);
    Written_ = 0;
    Breaks_ = 0;
}
