#pragma once

#include <cstddef>

namespace qn::test {

// Whether the whole malloc family can be refused, and so every library. Under a sanitizer, which owns malloc, only
// operator new can.
#if defined(__GLIBC__) && !defined(QN_SANITIZED)
#define QN_REFUSES_MALLOC 1
inline constexpr bool kRefusesMalloc = true;
#else
inline constexpr bool kRefusesMalloc = false;
#endif

struct HeapReport {
    bool refused = false;  // false when there were not that many allocations
    std::ptrdiff_t leaked_blocks = 0;
};

// Between these two calls the process's heap refuses one allocation of at least `smallest` bytes: the one after
// `allocations` others of that size. With kRefusesMalloc that covers aligned blocks too.
void RefuseAllocationAfter(std::size_t allocations, std::size_t smallest = 0);
HeapReport StopRefusing();

}  // namespace qn::test
