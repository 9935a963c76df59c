#pragma once

#include <exception>
#include <string>
#include <string_view>

// The message an error is shown with: its own, or "Out of memory" when
// memory ran out (the standard library's own text for that names a type).
std::string ErrorMessage(const std::exception& Error);

// The text an error is shown with, in the window's error box and on the
// command's standard error alike: the message, with a full stop appended
// when its last character has a higher code than the full stop.
std::string ErrorBoxText(std::string_view Message);
