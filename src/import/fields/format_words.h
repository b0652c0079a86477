#pragma once

#include <optional>
#include <string_view>

#include "base/vocabulary/values.h"
#include "hostdoc/records/format_records.h"

namespace qn {

// The argument of a \* switch in its canonical spelling. It may be given in any case, or in German, French or Spanish.
std::optional<std::u16string_view> MapNumberFormatWord(std::u16string_view word);

// How the host numbers pages for a canonical word; decimal for a number format that it lacks. Nothing for a word that
// formats text.
std::optional<HostListKind> NumberFormatOfWord(std::u16string_view canonical);

// The same for the page number format of a section.
HostListKind MapNumberFormat(ST_NumberFormat format);

}  // namespace qn
