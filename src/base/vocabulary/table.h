#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Every word of the vocabulary is listed once, in a .def file, from which both its enumerator and its table row are
// made:
//
//     TABLE(Type, entries)       an enumeration, its entries sorted by spelling
//     N(name [, value])          an entry that is spelled like its enumerator
//     S(name, "text" [, value])  an entry with a spelling that C++ does not allow
//
// An enumerator is the position of its entry. Positions reach the host and index other tables, so the lists are fixed.

namespace qn {

struct VocabularyEntry {
    std::string_view name;
    std::uint32_t value = 0;
};

using VocabularyTable = std::span<const VocabularyEntry>;

template <class Enum>
concept Vocabulary = requires { TableOf(Enum{}); };

std::optional<std::size_t> FindEntry(VocabularyTable table, std::u16string_view name);

// The value that is spelled exactly like `text`.
template <Vocabulary Enum>
std::optional<Enum> FindValue(std::u16string_view text) {
    if (const auto position = FindEntry(TableOf(Enum{}), text)) return static_cast<Enum>(*position);
    return std::nullopt;
}

template <Vocabulary Enum>
const VocabularyEntry& EntryOf(Enum value) {
    return TableOf(value)[static_cast<std::size_t>(value)];
}

template <Vocabulary Enum>
std::string_view ValueName(Enum value) {
    return EntryOf(value).name;
}

}  // namespace qn
