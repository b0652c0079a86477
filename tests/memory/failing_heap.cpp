/*
 * Replaces the process's allocation functions so that a test can have one chosen allocation fail
 * and learn how many blocks were left over. Depending on QN_REFUSES_MALLOC, the replacements are
 * the C functions, which forward to glibc, or operator new and delete. Either way a request passes
 * Refuses first, then Allocated counts the block, and Freed takes it off the count before release.
 */
#include "memory/failing_heap.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace qn::test {
namespace {

bool counting = false;
std::size_t allocations_left = 0;
std::size_t smallest_counted = 0;
HeapReport report;

bool Refuses(std::size_t size) {
    // The order matters: the countdown moves just for requests that are large enough. With
    // allocations_left at 2, two pass and the third finds 0 and is refused. The counter then
    // wraps, but report.refused ends the test before it is read again.
    if (!counting || report.refused || size < smallest_counted || allocations_left-- != 0) return false;
    report.refused = true;
    errno = ENOMEM;
    return true;
}

void* Allocated(void* block) {
    if (counting && block != nullptr) ++report.leaked_blocks;
    return block;
}

void* Freed(void* block) {
    // The count goes below zero when a block from before the counting is freed during it.
    if (counting && block != nullptr) --report.leaked_blocks;
    return block;
}

}  // namespace

void RefuseAllocationAfter(std::size_t allocations, std::size_t smallest) {
    allocations_left = allocations;
    smallest_counted = smallest;
    report = {};
    counting = true;
}

HeapReport StopRefusing() {
    counting = false;
    return report;
}

}  // namespace qn::test

using qn::test::Allocated;
using qn::test::Freed;
using qn::test::Refuses;

#ifdef QN_REFUSES_MALLOC

// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
#pragma GCC visibility push(default)
extern "C" {

// glibc's own entry points, which do the real work without calling back into the replacements
// below.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) noexcept {
    return Refuses(size) ? nullptr : Allocated(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    // An overflowing product counts as the largest size, so it meets any `smallest`.
    if (__builtin_mul_overflow(count, size, &bytes)) bytes = SIZE_MAX;
    return Refuses(bytes) ? nullptr : Allocated(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) noexcept {
    // A resize takes one block off and adds one, so the count stays level. A refusal comes before
    // Freed, which leaves the old block valid and counted.
    return Refuses(size) ? nullptr : Allocated(__libc_realloc(Freed(block), size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return Refuses(size) ? nullptr : Allocated(__libc_memalign(alignment, size));
}

void free(void* block) noexcept {
    __libc_free(Freed(block));
}
}
#pragma GCC visibility pop
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

#else

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    // malloc(0) may return null, which would pass for a failure, so at least one byte is
    // requested.
    return Refuses(size) ? nullptr : Allocated(std::malloc(size != 0 ? size : 1));
}

void* operator new(std::size_t size) {
    void* const block = operator new(size, std::nothrow);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

// The sized and array forms end here, so a block is taken off the count once.
void operator delete(void* block) noexcept {
    std::free(Freed(block));
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    operator delete(block);
}

void operator delete[](void* block) noexcept {
    operator delete(block);
}

void operator delete[](void* block, std::size_t /*size*/) noexcept {
    operator delete(block);
}

#endif
