#pragma once

// The pane's character conversions one character at a time, the references
// that the conversions eight and sixteen at a time (PaneCharacters.h) must
// equal, and those conversions called as the window calls them, with plain
// stand-ins for the system's codec. Shared by the tests and the fuzz target.

#include "PaneCharacters.h"

#include <cstddef>
#include <string>
#include <string_view>

inline bool IsHighSurrogateUnit(char16_t Unit)
{
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}

inline bool IsLowSurrogateUnit(char16_t Unit)
{
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

// The stand-in for the system's decoder: each byte above 0x7F as the unit of
// the same value, each '\n' the next of Breaks.
inline void DecodeEachByte(std::string_view Bytes, TPaneBreaks& Breaks, std::u16string& Out)
{
    for (const char Byte : Bytes)
        Out += Byte == '\n' ? Breaks.Next() : static_cast<char16_t>(static_cast<unsigned char>(Byte));
}

// The stand-in for the system's encoder: UTF-8, a lone surrogate as the
// replacement character U+FFFD, as a stateless encoder gives it.
inline std::string Utf8(std::u16string_view Run)
{
    std::string Out;
    for (std::size_t Index = 0; Index < Run.size(); ++Index) {
        char32_t Code = Run[Index];
        if (IsHighSurrogateUnit(Run[Index]) && Index + 1 < Run.size() && IsLowSurrogateUnit(Run[Index + 1])) {
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Run[Index + 1] - 0xDC00);
            ++Index;
        } else if (IsHighSurrogateUnit(Run[Index]) || IsLowSurrogateUnit(Run[Index])) {
            Code = 0xFFFD;
        }
        if (Code < 0x80) {
            Out += static_cast<char>(Code);
        } else if (Code < 0x800) {
            Out += static_cast<char>(0xC0 | (Code >> 6));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else if (Code < 0x10000) {
            Out += static_cast<char>(0xE0 | (Code >> 12));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else {
            Out += static_cast<char>(0xF0 | (Code >> 18));
            Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }
    return Out;
}

// Listing to pane, a byte at a time.
inline std::u16string PlainListingToPane(std::string_view Text, TPaneBreaks& Breaks)
{
    std::u16string Out;
    DecodeEachByte(Text, Breaks, Out);
    return Out;
}

// Listing to pane as the window converts it: the ASCII part at once, the
// rest through the decoder.
inline std::u16string ListingToPane(std::string_view Text, TPaneBreaks& Breaks)
{
    std::u16string Out(Text.size(), u'\0');
    char16_t* Write = Out.data();
    const char* const End = Text.data() + Text.size();
    const char* const Rest = WidenAscii(Text.data(), End, Write, Breaks);
    Out.resize(static_cast<std::size_t>(Write - Out.data()));
    DecodeEachByte(std::string_view(Rest, static_cast<std::size_t>(End - Rest)), Breaks, Out);
    return Out;
}

// Pasted text to pane, a unit at a time.
inline std::u16string PlainPastedToPane(std::u16string_view Text, TPaneBreaks& Breaks)
{
    std::u16string Out;
    for (std::size_t Index = 0; Index < Text.size(); ++Index) {
        const char16_t Unit = Text[Index];
        if (Unit == u'\r' && Index + 1 < Text.size() && Text[Index + 1] == u'\n') continue;
        const bool Break = Unit == u'\n' || Unit == u'\r' || Unit == ParagraphSeparator ||
                           Unit == FrameStart || Unit == FrameEnd;
        Out += Break ? Breaks.Next() : Unit;
    }
    return Out;
}

inline std::u16string PastedToPane(std::u16string_view Text, TPaneBreaks& Breaks)
{
    std::u16string Out(Text.size(), u'\0');
    Out.resize(static_cast<std::size_t>(
        PastedTextToPane(Text.data(), Text.data() + Text.size(), Out.data(), Breaks) - Out.data()));
    return Out;
}

// Pane to clipboard, a unit at a time.
inline std::u16string PlainCopied(std::u16string_view Text)
{
    std::u16string Out;
    for (const char16_t Unit : Text) {
        if (Unit == LineSeparator || Unit == ParagraphSeparator || Unit == FrameStart || Unit == FrameEnd)
            Out += u'\n';
        else if (Unit == NoBreakSpace)
            Out += u' ';
        else
            Out += Unit;
    }
    return Out;
}

inline std::u16string Copied(std::u16string_view Text)
{
    std::u16string Out(Text.size(), u'\0');
    Out.resize(static_cast<std::size_t>(CopyAsPlainText(Text.data(), Text.data() + Text.size(), Out.data()) -
                                        Out.data()));
    return Out;
}

// Pane to listing, a character at a time.
inline std::string PlainPaneToLines(std::u16string_view Text)
{
    std::string Out;
    for (std::size_t Index = 0; Index < Text.size(); ++Index) {
        const char16_t Unit = Text[Index];
        if (Unit < 0x80) {
            Out += static_cast<char>(Unit);
        } else if (IsPaneLineBreak(Unit)) {
            Out += '\n';
        } else {
            const bool Pair =
                IsHighSurrogateUnit(Unit) && Index + 1 < Text.size() && IsLowSurrogateUnit(Text[Index + 1]);
            Out += Utf8(Text.substr(Index, Pair ? 2 : 1));
            if (Pair) ++Index;
        }
    }
    return Out;
}

// Pane to listing as the window converts it, the runs of other characters
// through the encoder.
inline std::string PaneToLines(std::u16string_view Text)
{
    std::string Out(3 * Text.size(), '\0');
    const TEncodeRun EncodeRun = [](char* To, std::u16string_view Run) {
        const std::string Bytes = Utf8(Run);
        return Bytes.copy(To, Bytes.size()) + To;
    };
    Out.resize(static_cast<std::size_t>(
        PaneTextToLines(Text.data(), Text.data() + Text.size(), Out.data(), EncodeRun) - Out.data()));
    return Out;
}

// Where Breaks stands: how many breaks from now the next block starts.
inline std::size_t BreaksUntilBlock(TPaneBreaks Breaks)
{
    std::size_t Count = 1;
    while (Breaks.Next() != u'\n') ++Count;
    return Count;
}
