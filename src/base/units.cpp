#include "base/units.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numeric.h"
#include "base/text.h"
#include "base/vocabulary/values.h"

namespace qn {
namespace {

// The digits of an unsigned decimal number.
struct Decimal {
    static constexpr std::size_t kMostFractionDigits = 9;

    std::int64_t whole = 0;
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
    std::int64_t exponent = 0;
    bool has_whole_digits = false;
    bool has_point = false;

    bool HasFractionDigits() const { return denominator != 1; }
    bool IsInteger() const { return numerator == 0 && exponent == 0; }

    double ToDouble() const {
        const double mantissa = static_cast<double>(whole) + static_cast<double>(numerator) / denominator;
        const double power = std::pow(10.0, std::abs(static_cast<double>(exponent)));
        return exponent < 0 ? mantissa / power : mantissa * power;
    }
};

// How many of the result's units make up how many of the number's.
struct Scale {
    std::int64_t multiplier = 1;
    std::int64_t divisor = 1;
    bool rounds = true;
};

constexpr Scale kTwipsPerCentimeter{100 * kTwipsPerInch, 254};
constexpr Scale kTwipsPerMillimeter{10 * kTwipsPerInch, 254};
constexpr std::int32_t kTwipsPerPica = 12 * kTwipsPerPoint;

bool Take(std::u16string_view& text, char16_t unit) {
    const bool found = text.starts_with(unit);
    if (found) text.remove_prefix(1);
    return found;
}

// Takes an optional sign; true for a minus.
bool TakeSign(std::u16string_view& text) {
    return !Take(text, u'+') && Take(text, u'-');
}

std::u16string_view TakeDigits(std::u16string_view& text) {
    const std::u16string_view digits(text.begin(), std::ranges::find_if_not(text, IsAsciiDigit));
    text.remove_prefix(digits.size());
    return digits;
}

std::optional<std::int64_t> ValueOfDigits(std::u16string_view digits) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char16_t unit : digits) {
        const int digit = unit - u'0';
        if (value >= kMax / 10 && (value > kMax / 10 || digit > kMax % 10)) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Takes digits, a point and digits, each of which may be missing.
std::optional<Decimal> TakeDecimal(std::u16string_view& text) {
    const std::u16string_view whole_digits = TakeDigits(text);
    const auto whole = ValueOfDigits(whole_digits);
    if (!whole) return std::nullopt;
    Decimal number{.whole = *whole, .has_whole_digits = !whole_digits.empty(), .has_point = Take(text, u'.')};
    for (const char16_t unit : TakeDigits(text).substr(0, Decimal::kMostFractionDigits)) {
        number.numerator = number.numerator * 10 + (unit - u'0');
        number.denominator *= 10;
    }
    return number;
}

// An 'e' that no digit follows is the start of a unit, and stays.
std::int64_t TakeExponent(std::u16string_view& text) {
    std::u16string_view rest = text;
    if (!Take(rest, u'e') && !Take(rest, u'E')) return 0;
    const bool negative = TakeSign(rest);
    const std::u16string_view digits = TakeDigits(rest);
    if (digits.empty()) return 0;
    text = rest;
    const std::int64_t magnitude = ParseIntSaturating(digits);
    return negative ? -magnitude : magnitude;
}

template <class Result>
std::optional<Result> Scaled(const Decimal& number, Scale scale) {
    if (scale.multiplier <= 0 || scale.divisor <= 0) return std::nullopt;
    if (number.IsInteger()) {
        if (number.whole > (std::numeric_limits<std::int64_t>::max() - scale.divisor) / scale.multiplier) return {};
        return IfFits<Result>((number.whole * scale.multiplier + scale.divisor / 2) / scale.divisor);
    }
    const double value =
        number.ToDouble() * static_cast<double>(scale.multiplier) / static_cast<double>(scale.divisor) +
        (scale.rounds ? 0.5 : 0);
    if (value < std::ldexp(1.0, std::numeric_limits<Result>::digits)) return static_cast<Result>(value);
    return std::nullopt;
}

Scale TwipsPer(MeasureUnit unit) {
    switch (unit) {
    case MeasureUnit::cm: return kTwipsPerCentimeter;
    case MeasureUnit::mm: return kTwipsPerMillimeter;
    case MeasureUnit::in: return {kTwipsPerInch};
    case MeasureUnit::pt: return {kTwipsPerPoint};
    case MeasureUnit::pc:
    case MeasureUnit::pi: break;
    }
    return {kTwipsPerPica};
}

// Every unit is a whole number of EMU.
Scale EmuPer(MeasureUnit unit) {
    const Scale twips = TwipsPer(unit);
    return {twips.multiplier * kEmuPerTwip / twips.divisor};
}

template <class Result>
std::optional<Result> ParseMeasure(std::u16string_view text, Scale (*scale_of)(MeasureUnit)) {
    Take(text, u'+');
    const auto number = TakeDecimal(text);
    if (!number || !(number->has_whole_digits || number->has_point)) return std::nullopt;
    const auto unit = FindValue<MeasureUnit>(text.substr(0, 2));
    if (!unit) return std::nullopt;
    return Scaled<Result>(*number, scale_of(*unit));
}

std::optional<Scale> CssScale(std::u16string_view unit_text, std::int32_t pixels_per_inch, std::int32_t reference,
                              CssDefaultUnit default_unit) {
    if (default_unit == CssDefaultUnit::twipsOnly) return Scale{};
    if (unit_text.empty() && default_unit == CssDefaultUnit::emu) return Scale{1, kEmuPerTwip};
    const auto unit = FindValue<CssUnit>(unit_text);
    if (!unit) return std::nullopt;
    switch (*unit) {
    case CssUnit::cm: return kTwipsPerCentimeter;
    case CssUnit::mm: return kTwipsPerMillimeter;
    case CssUnit::in: return Scale{.multiplier = kTwipsPerInch, .rounds = false};
    case CssUnit::pc: return Scale{.multiplier = kTwipsPerPica, .rounds = false};
    case CssUnit::pt: return Scale{.multiplier = kTwipsPerPoint, .rounds = false};
    case CssUnit::px: return Scale{kTwipsPerInch, pixels_per_inch};
    case CssUnit::percent:
    case CssUnit::em:
    case CssUnit::ex: break;
    }
    return Scale{reference, 100};
}

}  // namespace

std::optional<std::int64_t> ParseIntegerText(std::u16string_view text) {
    const bool negative = TakeSign(text);
    const std::u16string_view digits = TakeDigits(text);
    if (digits.empty() || !text.empty()) return std::nullopt;
    const auto magnitude = ValueOfDigits(digits);
    return magnitude && negative ? -*magnitude : magnitude;
}

std::optional<std::int64_t> ParseWholePartText(std::u16string_view text) {
    const bool negative = TakeSign(text);
    const std::u16string_view digits = TakeDigits(text);
    if (digits.empty() || (Take(text, u'.') && TakeDigits(text).empty()) || !text.empty()) return std::nullopt;
    const auto magnitude = ValueOfDigits(digits);
    return magnitude && negative ? -*magnitude : magnitude;
}

std::optional<std::int64_t> ParseMeasureEmu(std::u16string_view text) {
    return ParseMeasure<std::int64_t>(text, EmuPer);
}

std::optional<std::int32_t> ParseMeasureTwips(std::u16string_view text) {
    return ParseMeasure<std::int32_t>(text, TwipsPer);
}

std::optional<std::int32_t> ParsePercentText(std::u16string_view text) {
    constexpr std::int32_t kOnePercent = kHundredPercent / 100;
    const bool negative = Take(text, u'-');
    const auto number = TakeDecimal(text);
    if (!number || !number->has_whole_digits || !std::in_range<std::int32_t>(number->whole)) return std::nullopt;
    if ((number->has_point && !number->HasFractionDigits()) || !text.starts_with(u'%')) return std::nullopt;
    const std::int64_t value =
        number->whole * kOnePercent + MulDiv(number->numerator, kOnePercent, number->denominator);
    return IfFits<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> ParseFractionText(std::u16string_view text) {
    text = TrimSpaces(text);
    const auto number = TakeDecimal(text);
    if (!number || !std::in_range<std::uint32_t>(number->whole)) return std::nullopt;
    if (!number->has_point) {
        if (!number->has_whole_digits) return std::nullopt;
        if (text.starts_with(u'f')) return std::min(Saturate<std::int32_t>(number->whole), kFractionOne);
    }
    if (number->whole >= 1) return kFractionOne;
    if (number->has_point && !number->HasFractionDigits()) return std::nullopt;
    return MulDiv(kFractionOne, number->numerator, number->denominator);
}

std::int32_t ParseCssLengthText(std::u16string_view text, std::int32_t pixels_per_inch, std::int32_t reference,
                                CssDefaultUnit default_unit) {
    const bool negative = TakeSign(text);
    auto number = TakeDecimal(text);
    if (!number) return 0;
    number->exponent = TakeExponent(text);
    const auto scale = CssScale(text, pixels_per_inch, reference, default_unit);
    if (!scale) return 0;
    const std::int32_t twips = Scaled<std::int32_t>(*number, *scale).value_or(0);
    return negative ? -twips : twips;
}

}  // namespace qn
