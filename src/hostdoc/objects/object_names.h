#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Two prefixes let drawing objects come back from a DOCX as they left the host: one marks a drawing that the export
// added and the import drops, the other a name that the export had to make unique.

namespace qn {

class StringTable;

inline constexpr std::u16string_view kIgnoredObjectName = u"_qn_ignore";

bool IsIgnoredObjectName(std::u16string_view name);
bool IsIdObjectName(std::u16string_view name);

std::u16string MakeIdObjectName(std::u16string_view name, std::uint32_t number);

// The name that MakeIdObjectName was given; any other name as it is, also one that only begins like a unique name.
std::u16string_view StripIdPrefix(std::u16string_view name);

// StripIdPrefix for a name in a table: answers the index of the result.
std::uint32_t UnwrapIdObjectName(StringTable& names, std::uint32_t index);

}  // namespace qn
