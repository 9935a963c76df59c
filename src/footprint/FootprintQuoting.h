#pragma once

#include <string>
#include <string_view>

// Text as a quoted string of the footprint formats: in double quotes, with
// a backslash before each '"' and '\' in it.
std::string QuotedFootprintString(std::string_view Text);
