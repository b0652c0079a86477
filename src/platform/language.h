#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace qn::platform {

// "en-US" gives 0x0409, in any letter case; a tag that is not known gives 0.
std::uint32_t LanguageTagToLcid(std::u16string_view tag);

// Ignores the sort order in the upper 16 bits. Empty for a language that is not known.
std::u16string LcidToLanguageTag(std::uint32_t lcid);

// Tells languages in Hebrew script (1255) and in Arabic script (1256) from the rest.
CodePage AnsiCodePageOfLanguage(std::uint32_t lcid);

}  // namespace qn::platform
