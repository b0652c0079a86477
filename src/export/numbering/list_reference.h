#pragma once

#include <cstdint>

namespace qn {

// The content of a w:numPr.
struct ListReference {
    std::uint32_t num_id = 0;  // 0 is no list
    std::uint32_t level = 0;
};

}  // namespace qn
