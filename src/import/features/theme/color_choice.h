#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "base/vocabulary/values.h"
#include "import/features/theme/hsl_color.h"

namespace qn {

class Parser;

// One of the six elements that give a DrawingML colour, without its transforms. What it does not state is kept from
// the colour that it is applied to.
struct ColorChoice {
    struct Whole {
        std::optional<Color> color;
    };
    struct RgbParts {
        std::optional<std::uint8_t> red, green, blue;
    };
    struct HslParts {
        std::optional<double> hue, sat, lum;
    };

    std::variant<Whole, RgbParts, HslParts, ST_SchemeColorVal> value;
};

// Nothing when the element that is starting is no colour choice, or not a valid one.
std::optional<ColorChoice> ReadColorChoice(Parser& parser);

// Applies the element that is starting when it is a valid colour transform.
void ApplyColorTransform(Parser& parser, CHslColor& color);

}  // namespace qn
