#pragma once

#include <cstdint>

#include "base/color.h"

namespace qn {

// A DrawingML colour, held both ways because transforms work on either.
struct CHslColor {
    static constexpr std::int32_t kOpaque = 5000;

    double hue = 0;  // each from 0 to 1
    double sat = 0;
    double lum = 0;
    Color color = kAutoColor;
    std::int32_t alpha = kOpaque;  // fiftieths of a percent

    bool IsAutomatic() const { return (color & kAutoColor) != 0; }

    // After a change of the colour.
    void UpdateHsl();
    // After a change of hue, sat or lum, which it clamps. Pure black becomes automatic.
    void UpdateRgb();
};

}  // namespace qn
