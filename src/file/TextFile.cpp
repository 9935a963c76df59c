#include "TextFile.h"

#include "SafeReplace.h"

void WriteTextFile(const std::string& Path, std::string_view Text)
{
    // The view is captured without copying its bytes, which is enough because the writer runs
    // before SafeReplace returns.
    SafeReplace(Path, [Text](TByteSink& Sink) { Sink.Write(Text); });
}
