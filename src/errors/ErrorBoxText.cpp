#include "ErrorBoxText.h"

#include <new>

std::string ErrorMessage(const std::exception& Error)
{
    if (dynamic_cast<const std::bad_alloc*>(&Error) != nullptr) return "Out of memory";
    return Error.what();
}

std::string ErrorBoxText(std::string_view Message)
{
    std::string Text(Message);
    // Compared as unsigned bytes: a character above 127 counts as higher.
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.') Text += '.';
    return Text;
}
