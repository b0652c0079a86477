#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"

namespace qn {

// Gives each distinct string a 1-based index, in order of arrival. The empty string has the index 0.
class StringTable {
public:
    std::uint32_t Intern(std::u16string_view text);

    // 0 when the table does not hold the string.
    std::uint32_t Find(std::u16string_view text) const;

    // Empty for 0 and beyond the table. The view is valid until a string is added.
    std::u16string_view At(std::uint32_t index) const;

    const std::vector<std::u16string>& Strings() const { return strings_; }

private:
    std::vector<std::u16string> strings_;
    std::unordered_multimap<std::size_t, std::uint32_t> indexes_;  // by hash
};

// The string with this 1-based index in a list; empty for 0 and beyond the list.
std::u16string_view StringAt(std::span<const std::u16string> strings, std::uint32_t index);

// All the UTF-16 units of the bytes, terminators included.
std::u16string WideText(ByteView bytes);

// The text before the first 0.
std::u16string_view UpToTerminator(std::u16string_view text);

// A stored string is UTF-16 with a terminator; a stored list is such strings back to back.
void WriteString(Bytes& out, std::u16string_view text);
void WriteStrings(Bytes& out, std::span<const std::u16string> strings);
std::vector<std::u16string> ReadStrings(ByteReader& in, std::size_t count);

}  // namespace qn
