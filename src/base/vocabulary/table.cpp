#include "base/vocabulary/table.h"

#include <algorithm>

#include "base/vocabulary/package_types.h"
#include "base/vocabulary/values.h"

namespace qn {
namespace {

// Orders an ASCII name against UTF-16 text.
int Compare(std::string_view name, std::u16string_view text) {
    const std::size_t common = std::min(name.size(), text.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const int difference = name[i] - text[i]; difference != 0) return difference;
    }
    return (name.size() > common ? 1 : 0) - (text.size() > common ? 1 : 0);
}

}  // namespace

std::optional<std::size_t> FindEntry(VocabularyTable table, std::u16string_view name) {
    const auto found = std::partition_point(
        table.begin(), table.end(), [&](const VocabularyEntry& entry) { return Compare(entry.name, name) < 0; });
    if (found == table.end() || Compare(found->name, name) != 0) return std::nullopt;
    return found - table.begin();
}

#define TABLE(Type, ...)                                                             \
    VocabularyTable TableOf(Type) {                                                  \
        static constexpr VocabularyEntry kEntries[] = {__VA_ARGS__};                 \
        static_assert(std::ranges::is_sorted(kEntries, {}, &VocabularyEntry::name)); \
        return kEntries;                                                             \
    }
#define N(name, ...) {#name, __VA_ARGS__},
#define S(name, ...) {__VA_ARGS__},
#include "base/vocabulary/package_types.def"
#include "base/vocabulary/values.def"
#undef S
#undef N
#undef TABLE

}  // namespace qn
