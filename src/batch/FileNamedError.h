#pragma once

#include "ErrorBoxText.h"
#include "MisuseError.h"

#include <exception>
#include <stdexcept>
#include <string>

// The names of the standard streams in messages.
inline constexpr const char* StandardInputName = "standard input";
inline constexpr const char* StandardOutputName = "standard output";

// An error in a file that the command reads or writes, so that the message
// tells which one: what() is "FILE: message", the file as the command line
// names it and the message in the window's words.
class EFileNamedError : public std::runtime_error {
public:
    EFileNamedError(const std::string& File, const std::string& Message)
        : std::runtime_error(File + ": " + Message)
    {}
};

// Does Action for the file named File and returns what it returns; an error
// it throws is thrown again as EFileNamedError for that file. Wrong usage
// names no file.
template <typename TAction>
decltype(auto) NamingFile(const std::string& File, TAction&& Action)
{
    try {
        return Action();
    } catch (const EFileNamedError&) {
        throw;
    } catch (const EMisuseError&) {
        throw;
    } catch (const std::exception& Error) {
        throw EFileNamedError(File, ErrorMessage(Error));
    }
}
