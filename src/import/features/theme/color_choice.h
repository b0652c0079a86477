#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "base/vocabulary/values.h"
#include "import/features/theme/hsl_color.h"

namespace qn {

class Parser;

// A colour given outright. What it does not state is kept from the colour that it is applied to.
struct LiteralColor {
    std::optional<std::uint8_t> red;
    std::optional<std::uint8_t> green;
    std::optional<std::uint8_t> blue;

    void ApplyTo(CHslColor& color) const;
};

struct LiteralHsl {
    std::optional<double> hue;
    std::optional<double> sat;
    std::optional<double> lum;

    void ApplyTo(CHslColor& color) const;
};

// One of the six elements that give a DrawingML colour, without its transforms.
using ColorChoice = std::variant<LiteralColor, LiteralHsl, ST_SchemeColorVal>;

// Nothing when the element that is starting is no colour choice, or not a valid one.
std::optional<ColorChoice> ReadColorChoice(Parser& parser);

// Applies the element that is starting when it is a valid colour transform.
void ApplyColorTransform(Parser& parser, CHslColor& color);

}  // namespace qn
