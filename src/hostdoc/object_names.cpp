#include "hostdoc/object_names.h"

#include "hostdoc/string_table.h"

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
    name.remove_prefix(kIdPrefix.size());
    const std::size_t separator = name.find(u'_');
    return separator == std::u16string_view::npos ? name : name.substr(separator + 1);
}

std::uint32_t UnwrapIdObjectName(StringTable& names, std::uint32_t index) {
    const std::u16string_view name = names.At(index);
    return IsIdObjectName(name) ? names.Intern(StripIdPrefix(name)) : index;
}

}  // namespace qn
