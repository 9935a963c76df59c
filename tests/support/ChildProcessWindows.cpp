#include "ChildProcess.h"

#include "HandleIo.h"
#include "WindowsHandle.h"
#include "WindowsText.h"

#include <gtest/gtest.h>

#include <io.h>
#include <thread>
#include <windows.h>

namespace {

// One argument as the C library of the child splits its command line back:
// quoted, its backslashes doubled before a quote.
std::wstring Quoted(const std::wstring& Argument)
{
    if (!Argument.empty() && Argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return Argument;
    std::wstring Result = L"\"";
    std::size_t Backslashes = 0;
    for (const wchar_t Character : Argument) {
        if (Character == L'\\') {
            ++Backslashes;
            continue;
        }
        Result.append(Character == L'"' ? 2 * Backslashes + 1 : Backslashes, L'\\');
        Backslashes = 0;
        Result.push_back(Character);
    }
    Result.append(2 * Backslashes, L'\\');
    Result.push_back(L'"');
    return Result;
}

// A pipe whose one end the child inherits.
struct TPipe {
    TWindowsHandle Read;
    TWindowsHandle Write;
};

TPipe MakePipe(bool ChildReads)
{
    SECURITY_ATTRIBUTES Inherited{sizeof Inherited, nullptr, TRUE};
    HANDLE Read = INVALID_HANDLE_VALUE;
    HANDLE Write = INVALID_HANDLE_VALUE;
    if (!::CreatePipe(&Read, &Write, &Inherited, 0)) ADD_FAILURE() << "CreatePipe: " << ::GetLastError();
    TPipe Pipe{TWindowsHandle(Read), TWindowsHandle(Write)};
    // Only the child's end is inherited.
    ::SetHandleInformation(ChildReads ? Pipe.Write.Get() : Pipe.Read.Get(), HANDLE_FLAG_INHERIT, 0);
    return Pipe;
}

std::string ReadAll(HANDLE Handle)
{
    std::string Text;
    char Buffer[65536];
    DWORD Count = 0;
    while (::ReadFile(Handle, Buffer, sizeof Buffer, &Count, nullptr) && Count > 0)
        Text.append(Buffer, Count);
    return Text;
}

} // namespace

TChildRun RunChild(const TChildProgram& Program)
{
    TChildRun Run;
    std::wstring CommandLine = Quoted(WideText(Program.Path));
    for (const std::string& Argument : Program.Arguments) CommandLine += L" " + Quoted(WideText(Argument));

    TPipe Output = MakePipe(false);
    TPipe Errors = MakePipe(false);
    TPipe Input = MakePipe(true);
    SECURITY_ATTRIBUTES Inherited{sizeof Inherited, nullptr, TRUE};
    TWindowsHandle Nothing(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &Inherited,
                                         OPEN_EXISTING, 0, nullptr));
    HANDLE GivenOutput = Output.Write.Get();
    TWindowsHandle Duplicate;
    if (Program.OutputFd >= 0) {
        HANDLE Own = HandleOf(Program.OutputFd);
        HANDLE Copy = INVALID_HANDLE_VALUE;
        ::DuplicateHandle(::GetCurrentProcess(), Own, ::GetCurrentProcess(), &Copy, 0, TRUE,
                          DUPLICATE_SAME_ACCESS);
        Duplicate.Reset(Copy);
        GivenOutput = Copy;
    }

    std::wstring Environment;
    if (Program.Environment) {
        for (const std::string& Variable : *Program.Environment) Environment += WideText(Variable) + L'\0';
        Environment += L'\0';
    }

    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = Program.Input ? Input.Read.Get() : Nothing.Get();
    Startup.hStdOutput = GivenOutput;
    Startup.hStdError = Errors.Write.Get();
    PROCESS_INFORMATION Process{};
    if (!::CreateProcessW(nullptr, CommandLine.data(), nullptr, nullptr, TRUE,
                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW,
                          Program.Environment ? Environment.data() : nullptr, nullptr, &Startup, &Process)) {
        ADD_FAILURE() << "CreateProcessW: " << ::GetLastError();
        return Run;
    }
    const TWindowsHandle Child(Process.hProcess);
    ::CloseHandle(Process.hThread);
    // The child's ends are the child's alone now: each pipe ends with it.
    Output.Write.Reset();
    Errors.Write.Reset();
    Input.Read.Reset();
    Duplicate.Reset();

    std::thread Writer([&Input, &Program] {
        if (Program.Input) {
            DWORD Written = 0;
            const std::string& Text = *Program.Input;
            for (std::size_t Done = 0; Done < Text.size(); Done += Written) {
                if (!::WriteFile(Input.Write.Get(), Text.data() + Done,
                                 static_cast<DWORD>(Text.size() - Done), &Written, nullptr))
                    break;
            }
        }
        Input.Write.Reset();
    });
    std::thread ErrorReader([&Run, &Errors] { Run.Errors = ReadAll(Errors.Read.Get()); });
    if (Program.OutputFd < 0) Run.Output = ReadAll(Output.Read.Get());

    const DWORD Limit = Program.TimeLimit ? static_cast<DWORD>(Program.TimeLimit->count()) : INFINITE;
    if (::WaitForSingleObject(Child.Get(), Limit) == WAIT_TIMEOUT) {
        ::TerminateProcess(Child.Get(), 1);
        ::WaitForSingleObject(Child.Get(), INFINITE);
        Run.Killed = true;
    }
    Writer.join();
    ErrorReader.join();
    DWORD Status = 0;
    ::GetExitCodeProcess(Child.Get(), &Status);
    Run.Exited = !Run.Killed;
    Run.Status = static_cast<int>(Status);
    return Run;
}
