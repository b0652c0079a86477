#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qn {

inline constexpr std::uint16_t kNormalStyleNumber = 0;
inline constexpr std::uint16_t kDefaultParagraphFontStyleNumber = 65;

// The number by which the host knows a built-in style, from its exact style id.
std::optional<std::uint16_t> BuiltinStyleNumber(std::u16string_view style_id);

}  // namespace qn
