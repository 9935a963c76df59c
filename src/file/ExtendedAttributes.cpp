#include "ExtendedAttributes.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include <sys/xattr.h>

namespace {

// The attribute names of the file open on Fd; none where the file system
// has no attributes; empty when they cannot be read.
std::optional<std::vector<std::string>> AttributeNames(int Fd)
{
    for (;;) {
        const ssize_t Size = ::flistxattr(Fd, nullptr, 0);
        if (Size < 0) {
            if (errno == ENOTSUP) return std::vector<std::string>();
            return std::nullopt;
        }
        std::string List(static_cast<std::size_t>(Size), '\0');
        const ssize_t Listed = Size == 0 ? 0 : ::flistxattr(Fd, List.data(), List.size());
        if (Listed < 0) {
            // Grown since it was measured.
            if (errno == ERANGE) continue;
            return std::nullopt;
        }
        std::vector<std::string> Names;
        for (std::size_t Start = 0; Start < static_cast<std::size_t>(Listed);) {
            Names.emplace_back(List.c_str() + Start);
            Start += Names.back().size() + 1;
        }
        return Names;
    }
}

std::optional<std::string> AttributeValue(int Fd, const std::string& Name)
{
    for (;;) {
        const ssize_t Size = ::fgetxattr(Fd, Name.c_str(), nullptr, 0);
        if (Size < 0) return std::nullopt;
        std::string Value(static_cast<std::size_t>(Size), '\0');
        const ssize_t Read = Size == 0 ? 0 : ::fgetxattr(Fd, Name.c_str(), Value.data(), Value.size());
        if (Read < 0) {
            if (errno == ERANGE) continue;
            return std::nullopt;
        }
        Value.resize(static_cast<std::size_t>(Read));
        return Value;
    }
}

} // namespace

bool CopyExtendedAttributes(int From, int To)
{
    std::optional<std::vector<std::string>> Wanted = AttributeNames(From);
    const std::optional<std::vector<std::string>> Present = AttributeNames(To);
    if (!Wanted || !Present) return false;
    std::erase(*Wanted, std::string("security.capability"));
    // What the new file got on its own, such as an access list from the
    // folder's default one, goes.
    for (const std::string& Name : *Present) {
        if (std::find(Wanted->begin(), Wanted->end(), Name) == Wanted->end() &&
            ::fremovexattr(To, Name.c_str()) != 0 && errno != ENODATA)
            return false;
    }
    for (const std::string& Name : *Wanted) {
        const std::optional<std::string> Value = AttributeValue(From, Name);
        if (!Value || ::fsetxattr(To, Name.c_str(), Value->data(), Value->size(), 0) != 0) return false;
    }
    return true;
}
