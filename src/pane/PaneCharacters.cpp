#include "PaneCharacters.h"

#include <emmintrin.h>

#include <bit>

namespace {

// The units of a SSE2 register that are set in a 16-bit comparison mask
// (two mask bits per unit): one bit per unit.
int UnitMask(__m128i Compared)
{
    return _mm_movemask_epi8(Compared) & 0x5555;
}

// The set bits of a 16-bit mask (SSE2, the x86-64 baseline, has no
// instruction for it).
std::size_t BitCount(int Mask)
{
    auto Bits = static_cast<unsigned>(Mask);
    Bits = Bits - ((Bits >> 1) & 0x5555);
    Bits = (Bits & 0x3333) + ((Bits >> 2) & 0x3333);
    Bits = (Bits + (Bits >> 4)) & 0x0F0F;
    return (Bits + (Bits >> 8)) & 0x1F;
}

// The position of the N-th set bit of Mask, counted from 1.
int NthSetBit(int Mask, std::size_t N)
{
    while (--N != 0) Mask &= Mask - 1;
    return std::countr_zero(static_cast<unsigned>(Mask));
}

// The bits of a 16-bit unit that make a '\n' into LINE SEPARATOR.
constexpr short NewLineToSeparator = static_cast<short>(u'\n' ^ LineSeparator);

bool IsPastedBreak(char16_t Char)
{
    return Char == u'\n' || Char == u'\r' || Char == ParagraphSeparator || Char == FrameStart ||
           Char == FrameEnd;
}

// Copies the leading ASCII characters of [Char, End) to Out, eight at a time,
// and moves both past them.
void CopyAscii(const char16_t*& Char, const char16_t* End, char*& Out)
{
    const __m128i NonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    while (End - Char >= 8) {
        const __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Char));
        // One bit per byte: set where a unit has bits above 0x7F.
        const int Mask =
            _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(Units, NonAscii), _mm_setzero_si128()));
        // Narrowed to bytes: exact for the ASCII units, which are all that is kept.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), _mm_packus_epi16(Units, Units));
        if (Mask == 0xFFFF) {
            Char += 8;
            Out += 8;
            continue;
        }
        const int Ascii = std::countr_zero(static_cast<unsigned>(~Mask & 0xFFFF)) / 2;
        Char += Ascii;
        Out += Ascii;
        return;
    }
    while (Char < End && *Char < 0x80) *Out++ = static_cast<char>(*Char++);
}

// Sixteen units at a time, as long as they are ASCII or line breaks: narrowed
// to bytes, each line break made '\n'. Stops before the first sixteen units
// that hold another character.
void NarrowLines(const char16_t*& Char, const char16_t* End, char*& Out)
{
    const __m128i NonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i NotLastBit = _mm_set1_epi16(static_cast<short>(0xFFFE));
    const __m128i Separators = _mm_set1_epi16(static_cast<short>(LineSeparator));
    const __m128i NewLine = _mm_set1_epi16(u'\n');
    const __m128i Zero = _mm_setzero_si128();
    for (; End - Char >= 16; Char += 16, Out += 16) {
        const __m128i Low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Char));
        const __m128i High = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Char + 8));
        const __m128i BreakLow = _mm_cmpeq_epi16(_mm_and_si128(Low, NotLastBit), Separators);
        const __m128i BreakHigh = _mm_cmpeq_epi16(_mm_and_si128(High, NotLastBit), Separators);
        const __m128i KeptLow = _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(Low, NonAscii), Zero), BreakLow);
        const __m128i KeptHigh =
            _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(High, NonAscii), Zero), BreakHigh);
        if (_mm_movemask_epi8(_mm_packs_epi16(KeptLow, KeptHigh)) != 0xFFFF) return;
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(Out),
            _mm_packus_epi16(
                _mm_or_si128(_mm_andnot_si128(BreakLow, Low), _mm_and_si128(BreakLow, NewLine)),
                _mm_or_si128(_mm_andnot_si128(BreakHigh, High), _mm_and_si128(BreakHigh, NewLine))));
    }
}

} // namespace

// Sixteen bytes at a time: ASCII widened to UTF-16 with every '\n' made LINE
// SEPARATOR, and the one '\n' that starts a new block put back. Stops before
// the first sixteen bytes that hold a byte above 0x7F and returns where.
const char* WidenAscii(const char* Char, const char* End, char16_t*& Out, TPaneBreaks& Breaks)
{
    const __m128i NewLine = _mm_set1_epi8('\n');
    const __m128i WideNewLine = _mm_set1_epi16(u'\n');
    const __m128i Flip = _mm_set1_epi16(NewLineToSeparator);
    const __m128i Zero = _mm_setzero_si128();
    while (End - Char >= 16) {
        const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Char));
        if (_mm_movemask_epi8(Bytes) != 0) return Char;
        __m128i Low = _mm_unpacklo_epi8(Bytes, Zero);
        __m128i High = _mm_unpackhi_epi8(Bytes, Zero);
        const int Lines = _mm_movemask_epi8(_mm_cmpeq_epi8(Bytes, NewLine));
        if (Lines != 0) {
            Low = _mm_xor_si128(Low, _mm_and_si128(_mm_cmpeq_epi16(Low, WideNewLine), Flip));
            High = _mm_xor_si128(High, _mm_and_si128(_mm_cmpeq_epi16(High, WideNewLine), Flip));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), Low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Out + 8), High);
        if (Lines != 0) {
            if (const std::size_t Block = Breaks.Take(BitCount(Lines))) Out[NthSetBit(Lines, Block)] = u'\n';
        }
        Char += 16;
        Out += 16;
    }
    for (; Char < End && static_cast<unsigned char>(*Char) < 0x80; ++Char)
        *Out++ = *Char == '\n' ? Breaks.Next() : static_cast<char16_t>(*Char);
    return Char;
}

char16_t* PastedTextToPane(const char16_t* Char, const char16_t* End, char16_t* Out, TPaneBreaks& Breaks)
{
    const __m128i NewLine = _mm_set1_epi16(u'\n');
    const __m128i Return = _mm_set1_epi16(u'\r');
    const __m128i Paragraph = _mm_set1_epi16(static_cast<short>(ParagraphSeparator));
    const __m128i FrameMarks = _mm_set1_epi16(static_cast<short>(FrameStart));
    const __m128i NotLastBit = _mm_set1_epi16(static_cast<short>(0xFFFE));
    const __m128i Flip = _mm_set1_epi16(NewLineToSeparator);
    while (Char < End) {
        if (End - Char >= 8) {
            __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Char));
            const __m128i Other =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(Units, Return), _mm_cmpeq_epi16(Units, Paragraph)),
                             _mm_cmpeq_epi16(_mm_and_si128(Units, NotLastBit), FrameMarks));
            if (_mm_movemask_epi8(Other) == 0) {
                const __m128i Lines = _mm_cmpeq_epi16(Units, NewLine);
                const int LineMask = UnitMask(Lines);
                Units = _mm_xor_si128(Units, _mm_and_si128(Lines, Flip));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), Units);
                if (LineMask != 0) {
                    if (const std::size_t Block = Breaks.Take(BitCount(LineMask)))
                        Out[NthSetBit(LineMask, Block) / 2] = u'\n';
                }
                Char += 8;
                Out += 8;
                continue;
            }
        }
        // Eight units with a rarer break among them, or the last few: one by one.
        const char16_t* const Stop = End - Char >= 8 ? Char + 8 : End;
        while (Char < Stop) {
            if (!IsPastedBreak(*Char)) {
                *Out++ = *Char++;
                continue;
            }
            if (*Char == u'\r' && Char + 1 < End && Char[1] == u'\n') ++Char;
            ++Char;
            *Out++ = Breaks.Next();
        }
    }
    return Out;
}

char16_t* CopyAsPlainText(const char16_t* Char, const char16_t* End, char16_t* Out)
{
    const __m128i Separators = _mm_set1_epi16(static_cast<short>(LineSeparator));
    const __m128i FrameMarks = _mm_set1_epi16(static_cast<short>(FrameStart));
    const __m128i NotLastBit = _mm_set1_epi16(static_cast<short>(0xFFFE));
    const __m128i NoBreakSpaces = _mm_set1_epi16(static_cast<short>(NoBreakSpace));
    const __m128i NewLine = _mm_set1_epi16(u'\n');
    const __m128i Space = _mm_set1_epi16(u' ');
    for (; End - Char >= 8; Char += 8, Out += 8) {
        __m128i Units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Char));
        const __m128i Pair = _mm_and_si128(Units, NotLastBit);
        const __m128i Breaks =
            _mm_or_si128(_mm_cmpeq_epi16(Pair, Separators), _mm_cmpeq_epi16(Pair, FrameMarks));
        const __m128i Spaces = _mm_cmpeq_epi16(Units, NoBreakSpaces);
        const __m128i Changed = _mm_or_si128(Breaks, Spaces);
        if (_mm_movemask_epi8(Changed) != 0)
            Units = _mm_or_si128(_mm_andnot_si128(Changed, Units),
                                 _mm_or_si128(_mm_and_si128(Breaks, NewLine), _mm_and_si128(Spaces, Space)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), Units);
    }
    for (; Char < End; ++Char, ++Out) {
        if ((*Char & 0xFFFE) == LineSeparator || (*Char & 0xFFFE) == FrameStart)
            *Out = u'\n';
        else if (*Char == NoBreakSpace)
            *Out = u' ';
        else
            *Out = *Char;
    }
    return Out;
}

char* PaneTextToLines(const char16_t* Char, const char16_t* End, char* Out, const TEncodeRun& EncodeRun)
{
    while (Char < End) {
        NarrowLines(Char, End, Out);
        if (Char == End) break;
        // Sixteen units with other characters among them, or the last few.
        const char16_t* const Stop = StepEnd(Char, End, 16);
        while (Char < Stop) {
            CopyAscii(Char, Stop, Out);
            if (Char == Stop) break;
            if (IsPaneLineBreak(*Char)) {
                *Out++ = '\n';
                ++Char;
            } else {
                // A run of other characters, for the system's codec.
                const char16_t* RunEnd = Char + 1;
                while (RunEnd < Stop && *RunEnd >= 0x80 && !IsPaneLineBreak(*RunEnd)) ++RunEnd;
                Out = EncodeRun(Out, std::u16string_view(Char, static_cast<std::size_t>(RunEnd - Char)));
                Char = RunEnd;
            }
        }
    }
    return Out;
}
