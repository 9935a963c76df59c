#include "WindowsPath.h"

#include "InOutError.h"
#include "WindowsText.h"

#include <windows.h>

namespace {

constexpr std::wstring_view LongPrefix = L"\\\\?\\";
constexpr std::wstring_view DevicePrefix = L"\\\\.\\";
constexpr std::wstring_view NetworkPrefix = L"\\\\";
constexpr std::wstring_view LongNetworkPrefix = L"\\\\?\\UNC\\";

// The full name of Wide, '/' made '\', "." and ".." resolved, as the system
// would resolve it when opening the file.
std::wstring FullPath(const std::wstring& Wide)
{
    for (DWORD Size = MAX_PATH;;) {
        std::wstring Full(Size, L'\0');
        const DWORD Length = ::GetFullPathNameW(Wide.c_str(), Size, Full.data(), nullptr);
        if (Length == 0) throw EInOutError(static_cast<int>(::GetLastError()));
        if (Length < Size) {
            Full.resize(Length);
            return Full;
        }
        Size = Length;
    }
}

} // namespace

std::wstring WindowsPath(const std::string& Path)
{
    if (Path.empty()) throw EInOutError(ERROR_PATH_NOT_FOUND);
    if (Path.find('\0') != std::string::npos) throw EInOutError(ERROR_INVALID_NAME);
    std::wstring Full = FullPath(WideText(Path));
    if (Full.starts_with(LongPrefix) || Full.starts_with(DevicePrefix)) return Full;
    if (Full.starts_with(NetworkPrefix))
        return std::wstring(LongNetworkPrefix) + Full.substr(NetworkPrefix.size());
    return std::wstring(LongPrefix) + Full;
}

TWindowsPlace SplitWindowsPath(const std::wstring& Path)
{
    const std::size_t Slash = Path.rfind(L'\\');
    if (Slash == std::wstring::npos) return {L".", Path};
    return {Path.substr(0, Slash), Path.substr(Slash + 1)};
}
