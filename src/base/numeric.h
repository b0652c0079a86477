#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "base/error.h"

namespace qn {

// The value as a `To`; fails the call with `otherwise` when it does not fit.
template <std::integral To, std::integral From>
constexpr To Narrow(From value, ResultCode otherwise = ResultCode::failure) {
    if (!std::in_range<To>(value)) ThrowFilterError(otherwise);
    return static_cast<To>(value);
}

// The value as a `To`, or nothing.
template <std::integral To, std::integral From>
constexpr std::optional<To> IfFits(From value) {
    if (!std::in_range<To>(value)) return std::nullopt;
    return static_cast<To>(value);
}

// The `To` nearest to the value.
template <std::integral To, std::integral From>
constexpr To Saturate(From value) {
    if (std::in_range<To>(value)) return static_cast<To>(value);
    return std::cmp_less(value, 0) ? std::numeric_limits<To>::min() : std::numeric_limits<To>::max();
}

// value * numerator / denominator with halves rounded away from zero; -1 on overflow or a denominator of 0.
constexpr std::int32_t MulDiv(std::int32_t value, std::int32_t numerator, std::int32_t denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t result = (product + ((product < 0) == (denominator < 0) ? half : -half)) / denominator;
    return std::in_range<std::int32_t>(result) ? static_cast<std::int32_t>(result) : -1;
}

template <class Enum>
constexpr std::underlying_type_t<Enum> ToUnderlying(Enum value) {
    return static_cast<std::underlying_type_t<Enum>>(value);
}

}  // namespace qn
