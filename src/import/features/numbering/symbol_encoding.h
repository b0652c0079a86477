#pragma once

#include <cstdint>

namespace qn {

// The place of a character in the Symbol font; 0 when the font does not have it.
std::uint8_t SymbolCharFromUnicode(char16_t c);

}  // namespace qn
