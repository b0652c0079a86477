/*
 * Reads attribute text as numbers, lengths, percentages, switches, language codes and colours, and
 * answers nullopt for text that does not fit. The narrower integer readers take the 64-bit result
 * and check its range. Length readers try a plain number first and then a measure with a unit; the
 * result is in EMU, twips or half-points, depending on the reader. Readers change nothing, so
 * several can be tried on one value in any order.
 */
#include "import/attr_value.h"

#include <algorithm>
#include <limits>

#include "base/numeric.h"
#include "base/text.h"
#include "platform/language.h"

namespace qn {
namespace {

// The limits of DrawingML.
constexpr std::int64_t kLeastCoordinate = -27273042329600;
constexpr std::int64_t kGreatestCoordinate = 27273042316900;
constexpr std::int32_t kWidestLine = 31680;
constexpr std::int32_t kHundredPercentInThousandths = 100000;

// Must stay in ascending order of the enumerators, because ParseVmlColor searches it by halves.
constexpr ST_PresetColorVal kBasicColors[] = {
    ST_PresetColorVal::aqua,   ST_PresetColorVal::black, ST_PresetColorVal::blue,   ST_PresetColorVal::fuchsia,
    ST_PresetColorVal::gray,   ST_PresetColorVal::green, ST_PresetColorVal::lime,   ST_PresetColorVal::maroon,
    ST_PresetColorVal::navy,   ST_PresetColorVal::olive, ST_PresetColorVal::purple, ST_PresetColorVal::red,
    ST_PresetColorVal::silver, ST_PresetColorVal::teal,  ST_PresetColorVal::white,  ST_PresetColorVal::yellow,
};

template <class Result, class Number>
std::optional<Result> Within(std::optional<Number> number, Result least = std::numeric_limits<Result>::min(),
                             Result greatest = std::numeric_limits<Result>::max()) {
    // The std::cmp functions compare by value even where the signedness differs. Both limits have
    // the type Result, so the cast cannot change a number that passes: "300" read as 8 bits gives
    // nullopt, not 44.
    if (!number || std::cmp_less(*number, least) || std::cmp_greater(*number, greatest)) return std::nullopt;
    return static_cast<Result>(*number);
}

// Some writers print a negative length as its unsigned 32-bit pattern.
std::optional<std::int32_t> AsBitPattern(std::int64_t number) {
    // Takes -2147483648 to 4294967295. The cast wraps the upper half, so 4294966296 becomes -1000.
    if (!std::in_range<std::int32_t>(number) && !std::in_range<std::uint32_t>(number)) return std::nullopt;
    return static_cast<std::int32_t>(number);
}

template <class Number>
std::optional<Number> ParseSigned(std::u16string_view text, std::optional<Number> (*parse)(std::u16string_view)) {
    // The measure parser gets the text without its minus sign, and the result is negated: "-2cm"
    // is read as "2cm". A failed parse stays empty.
    if (!text.starts_with(u'-')) return parse(text);
    const auto magnitude = parse(text.substr(1));
    return magnitude ? -*magnitude : magnitude;
}

}  // namespace

std::optional<std::int64_t> AttrValue::ParseInt64() const {
    return ParseIntegerText(text_);
}

std::optional<std::int32_t> AttrValue::ParseInt32() const {
    return Within<std::int32_t>(ParseInt64());
}

std::optional<std::int8_t> AttrValue::ParseInt8() const {
    return Within<std::int8_t>(ParseInt64());
}

std::optional<std::uint32_t> AttrValue::ParseUInt32() const {
    return Within<std::uint32_t>(ParseInt64());
}

std::optional<std::int32_t> AttrValue::ParseAngle() const {
    return Within<std::int32_t>(ParseInt64(), 0, kFullTurn);
}

std::optional<std::int64_t> AttrValue::ParseEmu() const {
    return Within<std::int64_t>(ParseInt64(), 0, kGreatestCoordinate);
}

std::optional<std::int64_t> AttrValue::ParseCoordinate() const {
    // A number outside the limits is not refused here but goes on to the measure parser, like any
    // other text.
    if (const auto emu = Within(ParseInt64(), kLeastCoordinate, kGreatestCoordinate)) return emu;
    return ParseSigned(text_, ParseMeasureEmu);
}

std::optional<std::int32_t> AttrValue::ParseCoordinateAsTwips() const {
    if (const auto emu = Within(ParseInt64(), kLeastCoordinate, kGreatestCoordinate)) {
        // The greatest coordinate is about 42.9 billion twips, at 635 EMU each, so the 32-bit
        // range has to be checked after the conversion.
        return IfFits<std::int32_t>(EmuToTwips(*emu));
    }
    return ParseSigned(text_, ParseMeasureTwips);
}

std::optional<std::int32_t> AttrValue::ParseEmuOrMeasureAsTwips() const {
    // No range check is needed here: the EMU already fit 32 bits, and twips are fewer. "12700"
    // gives 20.
    if (const auto emu = ParseInt32()) return static_cast<std::int32_t>(EmuToTwips(*emu));
    return ParseSigned(text_, ParseMeasureTwips);
}

std::optional<std::int32_t> AttrValue::ParseLineWidth() const {
    // The limits apply to twips, after the conversion, and so to numbers and measures alike.
    return Within(ParseEmuOrMeasureAsTwips(), 0, kWidestLine);
}

std::optional<std::int32_t> AttrValue::ParseTwipsMeasure() const {
    // Looks at the sign in the text, not at that of the result. "-1000" is refused, but
    // "4294966296" still gives -1000, so callers can get a negative value.
    return text_.starts_with(u'-') ? std::nullopt : ParseSignedTwipsMeasure();
}

std::optional<std::int32_t> AttrValue::ParseSignedTwipsMeasure() const {
    // Once the text reads as a number, a value beyond 32 bits ends in nullopt without a try as a
    // measure.
    if (const auto twips = ParseWholePartText(text_)) return AsBitPattern(*twips);
    return ParseSigned(text_, ParseMeasureTwips);
}

std::optional<std::int32_t> AttrValue::ParseHpsMeasure() const {
    return text_.starts_with(u'-') ? std::nullopt : ParseSignedHpsMeasure();
}

std::optional<std::int32_t> AttrValue::ParseSignedHpsMeasure() const {
    if (const auto half_points = ParseWholePartText(text_)) return AsBitPattern(*half_points);
    const auto twips = ParseSigned(text_, ParseMeasureTwips);
    // Integer division drops the rest towards zero: 1440 twips give 144 half-points, and -11 give
    // -1.
    return twips ? *twips / kTwipsPerHalfPoint : twips;
}

std::optional<std::int32_t> AttrValue::ParsePercentage() const {
    // "50000" is 50%, which is 2500 fiftieths; "12.5%" takes the other path and gives 625.
    if (const auto thousandths = ParseInt32())
        return MulDiv(*thousandths, kHundredPercent, kHundredPercentInThousandths);
    return ParsePercentText(text_);
}

std::optional<std::int32_t> AttrValue::ParsePositivePercentage() const {
    return Within(ParsePercentage(), 0);
}

std::optional<std::int32_t> AttrValue::ParseFixedPercentage() const {
    // ParsePercentage has already converted both forms, so these limits are in fiftieths.
    return Within(ParsePercentage(), -kHundredPercent, kHundredPercent);
}

std::optional<std::int32_t> AttrValue::ParsePositiveFixedPercentage() const {
    return Within(ParsePercentage(), 0, kHundredPercent);
}

std::optional<MeasurementOrPercent> AttrValue::ParseMeasurementOrPercent() const {
    using Kind = MeasurementOrPercent::Kind;
    // Joins a value to its kind, and keeps a failed value from becoming a result of 0.
    const auto as = [](Kind kind, std::optional<std::int32_t> value) {
        return value ? std::optional(MeasurementOrPercent{*value, kind}) : std::nullopt;
    };
    // The kind tells callers which unit the value has: "1440" is 1440 as a number, "50%" is 2500
    // as a percentage, and "1in" is 1440 as twips. A plain number gets no unit here.
    if (const auto number = ParseWholePartText(text_)) return as(Kind::number, AsBitPattern(*number));
    if (const auto percent = ParsePercentText(text_)) return as(Kind::percent, percent);
    return as(Kind::twips, ParseSigned(text_, ParseMeasureTwips));
}

std::optional<std::uint16_t> AttrValue::ParseLang() const {
    // Codes come before tags. "en-US" is neither four hexadecimal digits nor a number, so it
    // reaches the platform's lookup, where 0 stands for an unknown tag.
    if (const auto code = ParseLangCode()) return static_cast<std::uint16_t>(*code);
    if (const std::uint32_t lcid = platform::LanguageTagToLcid(text_); lcid != 0)
        return static_cast<std::uint16_t>(lcid);
    return std::nullopt;
}

std::optional<bool> AttrValue::ParseBoolean() const {
    if (text_ == u"1" || text_ == u"true") return true;
    if (text_ == u"0" || text_ == u"false") return false;
    return std::nullopt;
}

std::optional<bool> AttrValue::ParseOnOff() const {
    if (text_ == u"on") return true;
    if (text_ == u"off") return false;
    return ParseBoolean();
}

std::optional<std::uint32_t> AttrValue::ParseHex(std::size_t digits) const {
    return ParseDigits(text_, digits, 16);
}

std::optional<std::uint32_t> AttrValue::ParseLangCode() const {
    // "127" has too few digits for the first form and is read as decimal 127. The lower limit of 1
    // applies to the decimal form alone.
    if (const auto code = ParseHex(4)) return code;
    return Within<std::uint32_t>(ParseInt64(), 1);
}

std::optional<Color> AttrValue::ParseHexColor() const {
    return text_ == u"auto" ? kAutoColor : ParseHexColorText(text_);
}

std::optional<Color> AttrValue::ParseHighlightColor() const {
    if (const auto name = ParseEnum<ST_HighlightColor>()) return ColorOf(*name);
    return std::nullopt;
}

std::optional<Color> AttrValue::ParseNamedColor() const {
    if (const auto name = ParseEnum<ST_PresetColorVal>()) return ColorOf(*name);
    return std::nullopt;
}

std::optional<Color> AttrValue::ParseSystemColor() const {
    if (const auto name = ParseEnum<ST_SystemColorVal>()) return ColorOf(*name);
    return std::nullopt;
}

std::optional<Color> AttrValue::ParseVmlColor() const {
    const std::size_t bracket = text_.find(u'[');
    // For "red [3]" the part before the bracket is "red ", which matches only once its space is
    // trimmed. Text without a bracket is not trimmed.
    const AttrValue color(bracket == text_.npos ? text_ : TrimSpaces(text_.substr(0, bracket)));
    // A leading # settles the form: if the digits are bad, no names are tried.
    if (color.text_.starts_with(u'#')) return ParseHexColorText(color.text_);
    const auto name = color.ParseEnum<ST_PresetColorVal>();
    // A preset name outside the basic list, such as "orange", is not taken as a preset and is
    // tried as a system colour instead.
    if (name && std::ranges::binary_search(kBasicColors, *name)) return ColorOf(*name);
    return color.ParseSystemColor();
}

}  // namespace qn
