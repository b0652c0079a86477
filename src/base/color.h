#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/vocabulary/values.h"

namespace qn {

// 0x00BBGGRR, or a special value in the top byte.
using Color = std::uint32_t;

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kAutoColor = 0xFF000000;  // a document's "auto", and the highlight "none"

constexpr Color MakeColor(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

constexpr std::uint8_t RedOf(Color color) {
    return static_cast<std::uint8_t>(color);
}

constexpr std::uint8_t GreenOf(Color color) {
    return static_cast<std::uint8_t>(color >> 8);
}

constexpr std::uint8_t BlueOf(Color color) {
    return static_cast<std::uint8_t>(color >> 16);
}

// Between a Color and the 0xRRGGBB that XML spells, either way.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t color) {
    return MakeColor(BlueOf(color), GreenOf(color), RedOf(color));
}

// Whether automatic text on this background has to be white. No special value is dark.
constexpr bool IsDarkColor(Color color) {
    constexpr std::uint64_t kRed = 5036060, kGreen = 9886846, kBlue = 1920103;  // weights, in units of 2^-24
    constexpr std::uint64_t kLightestDark = 60;
    return color <= kWhite &&
           (kRed * RedOf(color) + kGreen * GreenOf(color) + kBlue * BlueOf(color)) >> 24 <= kLightestDark;
}

Color ColorOf(ST_HighlightColor name);
Color ColorOf(ST_PresetColorVal name);
std::optional<Color> ColorOf(ST_SystemColorVal name);

Color WindowTextColor();

// RRGGBB, or RGB when fewer than six units follow the optional '#'. What comes after the digits is ignored.
std::optional<Color> ParseHexColorText(std::u16string_view text);

// Each from 0 to 1.
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double luminance = 0;
};

Hsl RgbToHsl(Color color);

// Truncates each channel, so a round trip can come back one lower.
Color HslToRgb(const Hsl& hsl);

}  // namespace qn
