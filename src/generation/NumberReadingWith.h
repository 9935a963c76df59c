#pragma once

#include <string_view>

// ReadDecimal computed with a chosen implementation of the extended format:
// TSoftExtended, or THardwareExtended where there is one. ReadDecimal itself
// uses TExtended. Both give the same value; the choice exists so that they
// can be compared side by side.
template <class TExtendedType>
double ReadDecimalWith(std::string_view Text);
