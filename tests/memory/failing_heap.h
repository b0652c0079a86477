#pragma once

#include <cstddef>

namespace qn::test {

struct HeapReport {
    bool refused = false;  // false when there were not that many allocations
    std::ptrdiff_t leaked_blocks = 0;
};

// Between these two calls the process's heap refuses one allocation of at least `smallest` bytes: the one after
// `allocations` others of that size. That covers the whole malloc family (aligned blocks too), and so every library,
// with the GNU C library; under a sanitizer, which owns malloc, only operator new.
void RefuseAllocationAfter(std::size_t allocations, std::size_t smallest = 0);
HeapReport StopRefusing();

}  // namespace qn::test
