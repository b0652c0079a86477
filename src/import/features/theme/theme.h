#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "import/features/theme/color_choice.h"
#include "import/properties/char_format.h"

namespace qn {

enum class FillKind : std::uint8_t { unknown, noFill, solidFill, gradFill, pattFill, blipFill, grpFill };

// The fill of a shape and its outline, as far as they are resolved.
struct ShapeFill {
    FillKind kind = FillKind::noFill;
    CHslColor color;
};

struct ShapeLine {
    ShapeFill fill;
    std::int32_t width = 0;  // twips
};

// The entries of the theme's style lists, which shapes refer to with a colour of their own for the placeholder.
struct FillStyle {
    FillKind kind = FillKind::unknown;
    std::optional<ColorChoice> color;
};

struct LineStyle {
    std::optional<FillStyle> fill;
    std::optional<std::int32_t> width;
};

// The document's theme. Without a theme part every colour is automatic and the style lists are empty.
class Theme {
public:
    using ColorScheme = std::array<CHslColor, ToUnderlying(ST_SchemeColorVal::tx2) + 1>;

    // In the order of ST_SchemeColorVal, which is also that of ST_ThemeColor.
    ColorScheme colors;
    std::array<std::uint32_t, ToUnderlying(ST_Theme::minorHAnsi) + 1> fonts{};  // indexes in the FontTable
    std::vector<FillStyle> fill_styles;
    std::vector<FillStyle> background_fill_styles;
    std::vector<LineStyle> line_styles;

    CHslColor& Slot(ST_SchemeColorVal slot) { return colors[ToUnderlying(slot)]; }
    std::uint32_t& Font(ST_Theme slot) { return fonts[ToUnderlying(slot)]; }
    std::uint32_t ResolveFont(const FontRef& font) const {
        return font.theme ? fonts[ToUnderlying(*font.theme)] : font.index;
    }

    // kAutoColor when the reference names no colour of this theme.
    Color GetThemeColor(const ThemeColorRef& reference) const;

    // The theme colour when there is one, else `plain`.
    Color ResolveColor(const ThemeColorRef& reference, Color plain) const;

    // The one colour that stands for a shading; `otherwise` when it paints nothing.
    Color ResolveShadingColor(const Shading& shading, Color otherwise) const;

    void ApplyColorChoice(const ColorChoice& choice, const CHslColor& placeholder, CHslColor& target) const;
    void ReplayFillStyle(const FillStyle& style, const CHslColor& placeholder, ShapeFill& result) const;
    void ReplayLineStyle(const LineStyle& style, const CHslColor& placeholder, ShapeLine& result) const;
};

}  // namespace qn
