#pragma once

#include <cstdint>

#include "hostdoc/format_records.h"

namespace qn {

inline constexpr std::int32_t kHostDefaultTabInterval = 1134;

// The tab stops of a paragraph that sets none.
struct DefaultTabs {
    std::int32_t interval = 0;
    HostTabRow left_row{};
    HostTabRow right_row{};
};

// A stop at every multiple of the interval, as far as a row and its positions reach.
DefaultTabs BuildDefaultTabs(std::int32_t interval);

}  // namespace qn
