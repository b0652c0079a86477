#pragma once

#include <algorithm>
#include <cstdint>

#include "base/numeric.h"

namespace qn {

// The nearest value that a 16-bit field for a length without sign can hold.
constexpr std::int16_t HostLength(std::int64_t twips) {
    return Saturate<std::int16_t>(std::max<std::int64_t>(twips, 0));
}

}  // namespace qn
