#pragma once

#include <algorithm>
#include <cstdint>

namespace qn {

// The widest line that a file can state, 12 points.
inline constexpr std::uint32_t kMaxLineEighths = 96;

// A line width in twips as eighths of a point. Only a width of 0 gives 0.
constexpr std::uint32_t BorderWidthToEighths(std::uint32_t twips) {
    if (twips == 0) return 0;
    return static_cast<std::uint32_t>(
        std::clamp<std::uint64_t>((std::uint64_t{8} * twips + 10) / 20, 1, kMaxLineEighths));
}

// The distance of a border from the text in twips as whole points, of which a file can state 31.
constexpr std::uint32_t BorderSpaceToPoints(std::uint16_t twips) {
    return std::min((twips + 10u) / 20, 31u);
}

}  // namespace qn
