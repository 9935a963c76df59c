#pragma once

#include "WindowsHandle.h"

#include <string>

// A new file, hidden, beside the file that it is to replace or become, open
// for writing. Until it is closed, the system removes it should the program
// end; a save that fails removes it too.
class TWindowsTemporary {
public:
    // Creates it in Folder, named after Name. Throws EInOutError.
    TWindowsTemporary(const std::wstring& Folder, const std::wstring& Name);
    TWindowsTemporary(const TWindowsTemporary&) = delete;
    TWindowsTemporary& operator=(const TWindowsTemporary&) = delete;
    // Removes it, unless it took another name.
    ~TWindowsTemporary();

    HANDLE Handle() const { return File_.Get(); }
    const std::wstring& Path() const { return Path_; }

    // Makes its content durable, keeps it beyond its handle and closes it,
    // ready to take its name; Shown drops the hidden attribute, for a file
    // that keeps its own. Throws EInOutError.
    void Complete(bool Shown);

    // A hidden name beside Name in Folder that no file has had yet, most
    // likely: for another file of the save's own.
    static std::wstring PathBeside(const std::wstring& Folder, const std::wstring& Name);

    // It has taken the name of the file it was made for: nothing to remove.
    void Named() { Path_.clear(); }

private:
    TWindowsHandle File_;
    std::wstring Path_;
    bool RemovedOnClose_ = false;
};
