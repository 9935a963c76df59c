#include "BatchRun.h"
#include "WindowsText.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>

// Windows hands a program its arguments in UTF-16: read so (wmain), a file
// name in any script reaches the file layer as typed, in UTF-8.
int wmain(int argc, wchar_t* argv[])
{
    // No text mode for anything that goes through the C library's streams:
    // the listing's CR LF and the bytes read are the file's own.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> Texts;
    Texts.reserve(static_cast<std::size_t>(argc));
    for (int Index = 0; Index < argc; ++Index) Texts.push_back(Utf8Text(argv[Index]));
    std::vector<char*> Arguments;
    Arguments.reserve(Texts.size() + 1);
    for (std::string& Text : Texts) Arguments.push_back(Text.data());
    Arguments.push_back(nullptr);
    return RunBatch(argc, Arguments.data());
}
