#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/numeric.h"

namespace qn {

inline constexpr std::int32_t kTwipsPerPoint = 20;
inline constexpr std::int32_t kTwipsPerHalfPoint = 10;
inline constexpr std::int32_t kTwipsPerInch = 1440;
inline constexpr std::int32_t kEmuPerTwip = 635;

inline constexpr std::int32_t kHundredPercent = 5000;  // percentages are held in fiftieths
inline constexpr std::int32_t kFullTurn = 21600000;    // angles in 60000ths of a degree
inline constexpr std::int32_t kFractionOne = 65536;    // VML fractions in 16.16 fixed point

// To the nearest twip, on both sides of zero, so that a length written as twips x 635 reads back as it was.
constexpr std::int64_t EmuToTwips(std::int64_t emu) {
    const std::int64_t shifted = emu + kEmuPerTwip / 2;
    return shifted / kEmuPerTwip - (shifted % kEmuPerTwip < 0 ? 1 : 0);
}

// Border widths are given in eighths of a point.
constexpr std::int64_t EighthPointsToTwips(std::int64_t eighths) {
    return (eighths * kTwipsPerPoint + 4) / 8;
}

constexpr std::int64_t TwipsToEmu(std::int32_t twips) {
    return std::int64_t{twips} * kEmuPerTwip;
}

// To the nearest hundredth of a millimetre, the unit of OLE and metafiles; -1 when that does not fit.
constexpr std::int32_t TwipsToHimetric(std::int32_t twips) {
    return MulDiv(twips, 2540, kTwipsPerInch);
}

// The readers of numbers and of their units. Fraction digits after the ninth are ignored, and a value that does not fit
// its type is a failure.

// An optional sign and decimal digits, and nothing else.
std::optional<std::int64_t> ParseIntegerText(std::u16string_view text);

// The same, or one with fraction digits such as "-1503.33", cut to its whole part.
std::optional<std::int64_t> ParseWholePartText(std::u16string_view text);

// An unsigned universal measure such as "2.54cm". What follows the unit is ignored.
std::optional<std::int64_t> ParseMeasureEmu(std::u16string_view text);
std::optional<std::int32_t> ParseMeasureTwips(std::u16string_view text);

// "-12.5%", in fiftieths of a percent. What follows the '%' is ignored.
std::optional<std::int32_t> ParsePercentText(std::u16string_view text);

// A VML fraction such as "0.5" or "32768f", at most kFractionOne.
std::optional<std::int32_t> ParseFractionText(std::u16string_view text);

// What a VML length without a unit means.
enum class CssDefaultUnit {
    none,  // it is 0
    emu,
    twipsOnly,  // it is in twips, and so is a length with any unit
};

// A VML length such as "-1.5e2pt", in twips; 0 on failure. "%", "em" and "ex" are hundredths of `reference`.
std::int32_t ParseCssLengthText(std::u16string_view text, std::int32_t pixels_per_inch, std::int32_t reference,
                                CssDefaultUnit default_unit);

}  // namespace qn
