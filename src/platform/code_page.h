#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qn::platform {

using CodePage = std::uint32_t;

// The code page of the host's 8-bit text.
CodePage AnsiCodePage();

bool IsValidCodePage(CodePage page);

// Both give an empty string for a code page that they cannot convert. A character that the page lacks becomes '?'.
std::u16string CodePageToWide(std::string_view bytes, CodePage page);
std::string WideToCodePage(std::u16string_view text, CodePage page);

// One unit to one unit, whatever the locale.
char16_t UpperCaseOf(char16_t unit);

}  // namespace qn::platform
