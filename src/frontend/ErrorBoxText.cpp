#include "ErrorBoxText.h"

std::string ErrorBoxText(std::string_view Message)
{
    std::string Text(Message);
    // Compared as unsigned bytes: a character above 127 counts as higher.
    if (!Text.empty() && static_cast<unsigned char>(Text.back()) > '.')
        Text += '.';
    return Text;
}
