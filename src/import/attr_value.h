#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/color.h"
#include "base/units.h"
#include "base/vocabulary/values.h"

namespace qn {

// A table width or the like, in the form in which the document gave it.
struct MeasurementOrPercent {
    enum class Kind { number, twips, percent };

    std::int32_t value = 0;  // a percentage is in fiftieths
    Kind kind = Kind::number;
};

// The text of an attribute, with a reader for each type of value. It is a view: pass it by value, and copy Text() to
// keep it. Readers skip no white space and match words in their exact case.
class AttrValue {
public:
    constexpr AttrValue() = default;
    constexpr explicit AttrValue(std::u16string_view text) : text_(text) {}

    constexpr std::u16string_view Text() const { return text_; }

    template <Vocabulary Enum>
    std::optional<Enum> ParseEnum() const {
        return FindValue<Enum>(text_);
    }

    // Numbers, lengths and percentages. Where one of these fails, a caller that stores the result regardless stores 0.

    std::optional<std::int64_t> ParseInt64() const;
    std::optional<std::int32_t> ParseInt32() const;
    std::optional<std::int8_t> ParseInt8() const;
    std::optional<std::uint32_t> ParseUInt32() const;

    // 0 to kFullTurn.
    std::optional<std::int32_t> ParseAngle() const;

    // A number of EMU that is not negative.
    std::optional<std::int64_t> ParseEmu() const;

    // A number of EMU, or a measure such as "-2cm".
    std::optional<std::int64_t> ParseCoordinate() const;
    std::optional<std::int32_t> ParseCoordinateAsTwips() const;
    std::optional<std::int32_t> ParseEmuOrMeasureAsTwips() const;
    std::optional<std::int32_t> ParseLineWidth() const;

    // A number of twips or half-points, or a measure. A number that only fits 32 bits unsigned reads as negative, and
    // one with fraction digits, as some writers give widths, reads as its whole part.
    std::optional<std::int32_t> ParseTwipsMeasure() const;
    std::optional<std::int32_t> ParseSignedTwipsMeasure() const;
    std::optional<std::int32_t> ParseHpsMeasure() const;
    std::optional<std::int32_t> ParseSignedHpsMeasure() const;

    // Thousandths of a percent, or a text such as "12.5%", as fiftieths. "Fixed" is within kHundredPercent either way.
    std::optional<std::int32_t> ParsePercentage() const;
    std::optional<std::int32_t> ParsePositivePercentage() const;
    std::optional<std::int32_t> ParseFixedPercentage() const;
    std::optional<std::int32_t> ParsePositiveFixedPercentage() const;

    // A number here too may have fraction digits.
    std::optional<MeasurementOrPercent> ParseMeasurementOrPercent() const;

    // A hexadecimal or decimal language code, or a tag such as "en-US".
    std::optional<std::uint16_t> ParseLang() const;

    // Switches, codes and colours. Where one of these fails, the caller keeps the value that it had.

    // "0", "1", "false" and "true"; the on/off words are those and "off" and "on".
    std::optional<bool> ParseBoolean() const;
    std::optional<bool> ParseOnOff() const;

    // Exactly the first `digits` units; the rest is ignored.
    std::optional<std::uint32_t> ParseHex(std::size_t digits) const;

    // Four hexadecimal digits (so "1033" is 0x1033), or else a decimal number other than 0.
    std::optional<std::uint32_t> ParseLangCode() const;

    std::optional<std::int32_t> ParseFraction() const { return ParseFractionText(text_); }

    // "auto" gives kAutoColor, and so does the highlight "none".
    std::optional<Color> ParseHexColor() const;
    std::optional<Color> ParseHighlightColor() const;
    std::optional<Color> ParseNamedColor() const;
    std::optional<Color> ParseSystemColor() const;

    // "#f00", a basic colour name or a system colour name, with or without a palette index as in "red [3]".
    std::optional<Color> ParseVmlColor() const;

private:
    std::u16string_view text_;
};

}  // namespace qn
