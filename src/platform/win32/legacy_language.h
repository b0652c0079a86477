#pragma once

#include <windows.h>

#include <string>

// For systems before Vista, which have no locale names.

namespace qn::platform {

// 0 for a tag that is not known. Needs a ComScope.
LCID LegacyTagToLcid(const std::wstring& tag);

// Empty for a language that is not known.
std::wstring LegacyLcidToTag(LCID lcid);

}  // namespace qn::platform
