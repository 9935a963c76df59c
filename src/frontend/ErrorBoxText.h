#pragma once

#include <string>
#include <string_view>

// The text an error is shown with, in the window's error box and on the
// command's standard error alike: the message, with a full stop appended
// when its last character has a higher code than the full stop.
std::string ErrorBoxText(std::string_view Message);
