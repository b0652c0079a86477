#include "import/features/theme/theme.h"

#include <algorithm>

namespace qn {
namespace {

constexpr std::uint32_t kFullCoverage = 1000;

// How much of the area a pattern covers, in thousandths. Stripes and crosses count as nothing.
std::uint32_t CoverageOf(ST_Shd pattern) {
    switch (pattern) {
    case ST_Shd::pct5: return 50;
    case ST_Shd::pct10: return 100;
    case ST_Shd::pct12: return 125;
    case ST_Shd::pct15: return 150;
    case ST_Shd::pct20: return 200;
    case ST_Shd::pct25: return 250;
    case ST_Shd::pct30: return 300;
    case ST_Shd::pct35: return 350;
    case ST_Shd::pct37: return 375;
    case ST_Shd::pct40: return 400;
    case ST_Shd::pct45: return 450;
    case ST_Shd::pct50: return 500;
    case ST_Shd::pct55: return 550;
    case ST_Shd::pct60: return 600;
    case ST_Shd::pct62: return 625;
    case ST_Shd::pct65: return 650;
    case ST_Shd::pct70: return 700;
    case ST_Shd::pct75: return 750;
    case ST_Shd::pct80: return 800;
    case ST_Shd::pct85: return 850;
    case ST_Shd::pct87: return 875;
    case ST_Shd::pct90: return 900;
    case ST_Shd::pct95: return 950;
    case ST_Shd::solid: return kFullCoverage;
    default: return 0;
    }
}

Color BlendShadingPattern(Color foreground, Color background, std::uint32_t coverage) {
    const auto blend = [&](auto channel) {
        return (channel(foreground) * coverage + channel(background) * (kFullCoverage - coverage)) / kFullCoverage;
    };
    return MakeColor(blend(RedOf), blend(GreenOf), blend(BlueOf));
}

}  // namespace

Color Theme::GetThemeColor(const ThemeColorRef& reference) const {
    constexpr double kUnchanged = 255;

    // The slot of "none" is that of the placeholder, which stays automatic.
    const CHslColor& slot = colors[ToUnderlying(reference.slot)];
    if (slot.IsAutomatic()) return kAutoColor;
    if (!reference.tint && !reference.shade) return slot.color;

    const double lum = reference.tint ? slot.lum * *reference.tint / kUnchanged + (1 - *reference.tint / kUnchanged)
                                      : slot.lum * *reference.shade / kUnchanged;
    return HslToRgb({slot.hue, slot.sat, std::clamp(lum, 0.0, 1.0)});
}

Color Theme::ResolveColor(const ThemeColorRef& reference, Color plain) const {
    const Color themed = GetThemeColor(reference);
    return themed == kAutoColor ? plain : themed;
}

Color Theme::ResolveShadingColor(const Shading& shading, Color otherwise) const {
    if (!shading.pattern) return otherwise;

    const Color fill = ResolveColor(shading.theme_fill, shading.fill);
    const std::uint32_t coverage = CoverageOf(*shading.pattern);
    if (coverage == 0) return fill == kAutoColor ? otherwise : fill;

    const Color color = ResolveColor(shading.theme_color, shading.color);
    return BlendShadingPattern(color == kAutoColor ? WindowTextColor() : color, fill == kAutoColor ? kWhite : fill,
                               coverage);
}

void Theme::ApplyColorChoice(const ColorChoice& choice, const CHslColor& placeholder, CHslColor& target) const {
    if (const auto* slot = std::get_if<ST_SchemeColorVal>(&choice)) {
        target = *slot == ST_SchemeColorVal::phClr ? placeholder : colors[ToUnderlying(*slot)];
    } else if (const auto* hsl = std::get_if<LiteralHsl>(&choice)) {
        hsl->ApplyTo(target);
    } else {
        std::get<LiteralColor>(choice).ApplyTo(target);
    }
}

void Theme::ReplayFillStyle(const FillStyle& style, const CHslColor& placeholder, ShapeFill& result) const {
    result.kind = style.kind;
    if (style.color) ApplyColorChoice(*style.color, placeholder, result.color);
}

void Theme::ReplayLineStyle(const LineStyle& style, const CHslColor& placeholder, ShapeLine& result) const {
    Overlay(result.width, style.width);
    if (style.fill) ReplayFillStyle(*style.fill, placeholder, result.fill);
}

}  // namespace qn
