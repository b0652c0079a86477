#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/xml/node.h"

namespace qn {

// The value of a colour attribute.
struct ColorText {
    std::array<char, 7> characters{};
    std::size_t length = 0;

    operator std::string_view() const { return {characters.data(), length}; }
    bool operator==(const ColorText& other) const { return std::string_view(*this) == std::string_view(other); }
};

enum class ColorPrefix : std::uint8_t { none, hash };

// RRGGBB of a host colour, or "auto" for the values that stand for no particular colour.
ColorText FormatColorValue(std::uint32_t color, ColorPrefix prefix = ColorPrefix::none);

// Appends a w:shd that fills with the colour.
void WriteShading(CXmlNode parent, std::uint32_t color);
void WriteShading(CXmlNode parent, const ColorText& color);

// Two upper-case hexadecimal digits.
constexpr std::array<char, 2> HexDigits(std::uint8_t value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return {kDigits[value >> 4], kDigits[value & 0xF]};
}

}  // namespace qn
