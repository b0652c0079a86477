#include "base/vocabulary/table.h"

#include <algorithm>
#include <array>

#include "base/vocabulary/package_types.h"
#include "base/vocabulary/values.h"

namespace qn {
namespace {

// Every name is ASCII and at most this long, so text that is longer or leaves ASCII names nothing.
constexpr std::size_t kLongestName = 96;

constexpr bool IsPlainName(const VocabularyEntry& entry) {
    const auto is_ascii = [](char c) { return static_cast<unsigned char>(c) - 1 < 0x7F; };
    return entry.name.size() <= kLongestName && std::ranges::all_of(entry.name, is_ascii);
}

}  // namespace

// The search runs on a narrow copy, so that each of its steps compares bytes as memcmp does: names of one table often
// share a long beginning, such as that of a relationship type.
std::optional<std::size_t> FindEntry(VocabularyTable table, std::u16string_view name) {
    std::array<char, kLongestName> narrow{};
    if (name.size() > narrow.size()) return std::nullopt;
    char16_t units = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        units |= name[i];
        narrow[i] = static_cast<char>(name[i]);
    }
    if (units >= 0x80) return std::nullopt;
    const std::string_view key(narrow.data(), name.size());
    const auto found = std::ranges::lower_bound(table, key, {}, &VocabularyEntry::name);
    if (found == table.end() || found->name != key) return std::nullopt;
    return found - table.begin();
}

#define TABLE(Type, ...)                                                             \
    VocabularyTable TableOf(Type) {                                                  \
        static constexpr VocabularyEntry kEntries[] = {__VA_ARGS__};                 \
        static_assert(std::ranges::is_sorted(kEntries, {}, &VocabularyEntry::name)); \
        static_assert(std::ranges::all_of(kEntries, IsPlainName));                   \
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
