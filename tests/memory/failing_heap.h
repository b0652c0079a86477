#pragma once

#include <cstddef>

namespace qn::test {

struct HeapReport {
    bool refused = false;  // false when there were not that many allocations
    std::ptrdiff_t leaked_blocks = 0;
};

// Between these two calls the process's heap refuses one allocation: the one after `allocations` others. That covers
// malloc, and so every library, with the GNU C library; under a sanitizer, which owns malloc, only operator new.
void RefuseAllocationAfter(std::size_t allocations);
HeapReport StopRefusing();

}  // namespace qn::test
