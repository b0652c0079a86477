/*
 * Turns named colors, hex text and HSL values into Color, whose low byte is red. Hex text spells
 * red first, so it is swapped or rebuilt on the way in. The HSL conversions work on shares from 0
 * to 1 and go back to bytes only in ToChannel, which clamps and then truncates.
 */
#include "base/color.h"

#include <algorithm>

#include "base/text.h"
#include "platform/system_colors.h"

namespace qn {
namespace {

constexpr double kFullChannel = 255;

double HueToRgb(double low, double high, double hue) {
    // HslToRgb passes a hue moved by a third either way, so one turn brings it back into 0 to 1.
    if (hue < 0) hue += 1;
    if (hue > 1) hue -= 1;
    if (hue < 1.0 / 6) return low + (high - low) * (6 * hue);
    if (hue < 1.0 / 2) return high;
    if (hue < 2.0 / 3) return low + (high - low) * (2.0 / 3 - hue) * 6;
    return low;
}

std::uint32_t ToChannel(double share) {
    return static_cast<std::uint32_t>(std::clamp(share, 0.0, 1.0) * kFullChannel);
}

}  // namespace

Color ColorOf(ST_HighlightColor name) {
    return EntryOf(name).value;
}

Color ColorOf(ST_PresetColorVal name) {
    return EntryOf(name).value;
}

std::optional<Color> ColorOf(ST_SystemColorVal name) {
    return platform::SystemColor(EntryOf(name).value);
}

Color WindowTextColor() {
    return ColorOf(ST_SystemColorVal::windowText).value_or(kBlack);
}

std::optional<Color> ParseHexColorText(std::u16string_view text) {
    if (text.starts_with(u'#')) text.remove_prefix(1);
    const bool is_short = text.size() < 6;
    const auto digits = ParseDigits(text, is_short ? 3 : 6, 16);
    if (!digits) return std::nullopt;
    if (!is_short) return SwapRedAndBlue(*digits);
    // Multiplying by 0x11 repeats a hex digit: "#F80" gives FF, 88 and 00.
    const auto doubled = [&](int shift) { return (*digits >> shift & 0xF) * 0x11; };
    return MakeColor(doubled(8), doubled(4), doubled(0));
}

// The order of the arithmetic here and in HslToRgb decides which way a channel is truncated.
Hsl RgbToHsl(Color color) {
    const double red = RedOf(color) / kFullChannel;
    const double green = GreenOf(color) / kFullChannel;
    const double blue = BlueOf(color) / kFullChannel;
    const auto [min, max] = std::minmax({red, green, blue});

    Hsl hsl{.luminance = (max + min) / 2};
    // A gray keeps hue and saturation at 0; going on would divide by a range of 0.
    if (max == min) return hsl;
    const double range = max - min;
    hsl.saturation = range / (hsl.luminance > 0.5 ? 2 - max - min : max + min);
    if (red == max) {
        hsl.hue = (green - blue) / range / 6;
    } else if (green == max) {
        hsl.hue = ((blue - red) / range + 2) / 6;
    } else {
        hsl.hue = ((red - green) / range + 4) / 6;
    }
    // Only the red case can be negative: red 255, green 0, blue 255 gives -1/6, which becomes 5/6.
    if (hsl.hue < 0) hsl.hue += 1;
    return hsl;
}

Color HslToRgb(const Hsl& hsl) {
    const auto [hue, saturation, luminance] = hsl;
    if (saturation == 0) {
        const std::uint32_t gray = ToChannel(luminance);
        return MakeColor(gray, gray, gray);
    }
    const double high =
        luminance < 0.5 ? luminance * (1 + saturation) : luminance + saturation - luminance * saturation;
    const double low = 2 * luminance - high;
    return MakeColor(ToChannel(HueToRgb(low, high, hue + 1.0 / 3)), ToChannel(HueToRgb(low, high, hue)),
                     ToChannel(HueToRgb(low, high, hue - 1.0 / 3)));
}

}  // namespace qn
