#include "base/color.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

TEST(Color, ConvertsToHsl) {
    const std::pair<Color, Hsl> cases[] = {
        {MakeColor(51, 51, 51), {0, 0, 0.2}},
        {MakeColor(255, 0, 51), {29.0 / 30, 1, 0.5}},
        {MakeColor(51, 153, 102), {5.0 / 12, 0.5, 0.4}},
        {MakeColor(153, 102, 204), {0.75, 0.5, 0.6}},
    };
    for (const auto& [color, expected] : cases) {
        const Hsl hsl = RgbToHsl(color);
        EXPECT_NEAR(hsl.hue, expected.hue, 1e-12) << color;
        EXPECT_NEAR(hsl.saturation, expected.saturation, 1e-12) << color;
        EXPECT_NEAR(hsl.luminance, expected.luminance, 1e-12) << color;
    }
}

TEST(Color, TruncatesChannelsOnTheWayBack) {
    EXPECT_EQ(HslToRgb({0, 0, 0.5}), MakeColor(127, 127, 127));
    EXPECT_EQ(HslToRgb({0.125, 0.5, 0.25}), MakeColor(95, 79, 31));
    EXPECT_EQ(HslToRgb({0.875, 0.5, 0.75}), MakeColor(223, 159, 207));
}

}  // namespace
}  // namespace qn
