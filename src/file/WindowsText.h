#pragma once

#include <string>
#include <string_view>

// Text as the Windows calls take it (UTF-16) and as the program holds it
// (UTF-8).

// Throws EInOutError with ERROR_NO_UNICODE_TRANSLATION for text that is not
// UTF-8.
std::wstring WideText(std::string_view Text);

// Unpaired surrogates, which Windows allows in names, become U+FFFD.
std::string Utf8Text(std::wstring_view Text);
