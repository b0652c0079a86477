#include "hostdoc/objects/object_names.h"

#include <algorithm>

#include "base/text.h"
#include "hostdoc/text/string_table.h"

namespace qn {
namespace {

constexpr std::u16string_view kIdPrefix = u"_qn_id_";

}  // namespace

bool IsIgnoredObjectName(std::u16string_view name) {
    return name.starts_with(kIgnoredObjectName);
}

bool IsIdObjectName(std::u16string_view name) {
    return name.starts_with(kIdPrefix);
}

std::u16string MakeIdObjectName(std::u16string_view name, std::uint32_t number) {
    const std::string digits = std::to_string(number);
    return std::u16string(kIdPrefix).append(digits.begin(), digits.end()).append(u"_").append(name);
}

std::u16string_view StripIdPrefix(std::u16string_view name) {
    if (!IsIdObjectName(name)) return name;
    const std::u16string_view rest = name.substr(kIdPrefix.size());
    const std::size_t separator = rest.find(u'_');
    if (separator == std::u16string_view::npos) return name;
    const std::u16string_view number = rest.substr(0, separator);
    // The number as MakeIdObjectName writes it: no other name was made unique.
    const bool is_written_number =
        !number.empty() && std::ranges::all_of(number, IsAsciiDigit) && (number.front() != u'0' || number.size() == 1);
    return is_written_number ? rest.substr(separator + 1) : name;
}

std::uint32_t UnwrapIdObjectName(StringTable& names, std::uint32_t index) {
    const std::u16string_view name = names.At(index);
    const std::u16string_view own = StripIdPrefix(name);
    return own.size() != name.size() ? names.Intern(own) : index;
}

}  // namespace qn
