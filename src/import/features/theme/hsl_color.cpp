#include "import/features/theme/hsl_color.h"

#include <algorithm>

namespace qn {

void CHslColor::UpdateHsl() {
    const Hsl hsl = IsAutomatic() ? Hsl{} : RgbToHsl(color);
    hue = hsl.hue;
    sat = hsl.saturation;
    lum = hsl.luminance;
}

void CHslColor::UpdateRgb() {
    for (double* component : {&hue, &sat, &lum}) *component = std::clamp(*component, 0.0, 1.0);
    color = hue == 0 && sat == 0 && lum == 0 ? kAutoColor : HslToRgb({hue, sat, lum});
}

}  // namespace qn
