#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn::platform {

// What a font covers, as in the OS/2 table of an OpenType font.
struct FontSignature {
    std::array<std::uint32_t, 4> unicode_subsets{};
    std::array<std::uint32_t, 2> code_pages{};
};

// A regular upright font of ordinary size.
struct FontQuery {
    std::u16string_view face;
    std::uint8_t charset = 0;
    std::uint8_t pitch_and_family = 0;
};

// The font that the system picks for a query. It may be a stand-in with another face.
struct RealizedFont {
    std::u16string face;
    FontSignature signature;
};

using FontSource = std::optional<RealizedFont> (*)(const FontQuery& query);

// Nothing when the system cannot be asked.
std::optional<RealizedFont> RealizeFont(const FontQuery& query);

}  // namespace qn::platform
