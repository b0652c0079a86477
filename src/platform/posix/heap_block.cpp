#include "platform/posix/heap_block.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/heap_hint.h"

namespace qn::platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} * 1024 * 1024;

}  // namespace

// In small pages, touching a document's memory for the first time takes about as long as parsing the document.
void* AllocateHeapBlock(std::size_t size) noexcept {
#ifdef MADV_HUGEPAGE
    if (size >= kHugePage / 2 && size <= PTRDIFF_MAX - kHugePage) {
        size = (size + kHugePage - 1) / kHugePage * kHugePage;
        void* const block = std::aligned_alloc(kHugePage, size);
        if (block == nullptr) return nullptr;
        madvise(block, size, MADV_HUGEPAGE);
        // Pages that are given back return zero-filled, and only when they are used. Locked ones cannot be given back.
        if (madvise(block, size, MADV_DONTNEED) != 0) std::memset(block, 0, size);
        return block;
    }
#endif
    // Only malloc uses the thread's cache of small blocks, and the compiler would turn it and a memset into calloc.
    constexpr std::size_t kLargestCached = 1024;
    if (size > kLargestCached) return std::calloc(size, 1);
    void* const block = std::malloc(size != 0 ? size : 1);
    if (block != nullptr) explicit_bzero(block, size);
    return block;
}

// Leaves unused huge pages in the heap for the small blocks to be cut from. The GNU C library maps the first block by
// itself and gives it back; having seen a larger one freed, it takes the second from its heap and keeps it there.
void ExpectSmallBlocks(std::uint64_t total_size) noexcept {
    constexpr std::uint64_t kLargestKept = 12 * kHugePage;
    if (total_size < kHugePage) return;
    const std::size_t size = std::min(total_size, kLargestKept);
    std::free(AllocateHeapBlock(size + 2 * kHugePage));
    std::free(AllocateHeapBlock(size));
}

}  // namespace qn::platform
