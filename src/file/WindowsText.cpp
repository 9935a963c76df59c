#include "WindowsText.h"

#include "InOutError.h"

#include <climits>

#include <windows.h>

std::wstring WideText(std::string_view Text)
{
    if (Text.empty()) return {};
    if (Text.size() > INT_MAX) throw EInOutError(ERROR_FILENAME_EXCED_RANGE);
    const int Size = static_cast<int>(Text.size());
    const int WideSize = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(), Size, nullptr, 0);
    if (WideSize == 0) throw EInOutError(static_cast<int>(::GetLastError()));
    std::wstring Wide(static_cast<std::size_t>(WideSize), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(), Size, Wide.data(), WideSize);
    return Wide;
}

std::string Utf8Text(std::wstring_view Text)
{
    if (Text.empty() || Text.size() > INT_MAX) return {};
    const int Size = static_cast<int>(Text.size());
    const int NarrowSize = ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Narrow(static_cast<std::size_t>(NarrowSize), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Narrow.data(), NarrowSize, nullptr, nullptr);
    return Narrow;
}
