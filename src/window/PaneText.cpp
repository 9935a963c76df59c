#include "PaneText.h"

#include "PaneLines.h"

#include <utility>

void ListingTextToPane(std::string_view Text, TPaneBreaks& Breaks, QString& Out)
{
    // Never longer than the 8-bit text: a byte gives at most one unit.
    Out.resize(static_cast<qsizetype>(Text.size()));
    char16_t* const Begin = reinterpret_cast<char16_t*>(Out.data());
    char16_t* Write = Begin;
    const char* const End = Text.data() + Text.size();
    const char* const Rest = WidenAscii(Text.data(), End, Write, Breaks);
    if (Rest != End) {
        // Other characters, decoded by the system's codec (UTF-8), from the
        // first of them on: the ASCII bytes before it are whole characters.
        const QString Decoded = QString::fromLocal8Bit(Rest, static_cast<qsizetype>(End - Rest));
        for (const QChar Char : Decoded) *Write++ = Char == u'\n' ? Breaks.Next() : Char.unicode();
    }
    Out.resize(static_cast<qsizetype>(Write - Begin));
}

TPaneLineReader::TPaneLineReader(TOut Out)
    : Out_(std::move(Out)), Buffer_(std::make_unique_for_overwrite<char[]>(Capacity)),
      EncodeRun_([this](char* To, std::u16string_view Run) {
          return Encoder_.appendToBuffer(To, QStringView(Run.data(), static_cast<qsizetype>(Run.size())));
      })
{}

char* TPaneLineReader::Room(std::size_t Bytes)
{
    if (Used_ + Bytes > Capacity) {
        Out_(std::string_view(Buffer_.get(), Used_));
        Used_ = 0;
    }
    return Buffer_.get() + Used_;
}

void TPaneLineReader::Append(QStringView Text)
{
    if (Text.isEmpty()) return;
    Empty_ = false;
    const char16_t* Char = Text.utf16();
    const char16_t* const TextEnd = Char + Text.size();
    while (Char < TextEnd) {
        // A surrogate pair stays in one run of the encoder.
        const char16_t* const End = StepEnd(Char, TextEnd, UnitsAtATime);
        char* const Begin = Room(3 * static_cast<std::size_t>(End - Char));
        Used_ += static_cast<std::size_t>(PaneTextToLines(Char, End, Begin, EncodeRun_) - Begin);
        Char = End;
    }
    EndsInBreak_ = IsPaneLineBreak(TextEnd[-1]);
}

void TPaneLineReader::AppendLineBreak()
{
    *Room(1) = '\n';
    ++Used_;
    Empty_ = false;
    EndsInBreak_ = true;
}

void TPaneLineReader::Finish()
{
    if (LastLineOpen(Empty_, EndsInBreak_)) {
        *Room(1) = '\n';
        ++Used_;
    }
    if (Used_ > 0) Out_(std::string_view(Buffer_.get(), Used_));
    Used_ = 0;
}
