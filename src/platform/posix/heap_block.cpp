#include "platform/posix/heap_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace qn::platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} * 1024 * 1024;

bool IsLargeBlock(std::size_t size) {
    return size >= kHugePage / 2 && size <= PTRDIFF_MAX - kHugePage;
}

std::size_t LargeBlockSize(std::size_t size) {
    return (size + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

// In small pages, touching a document's memory for the first time takes about as long as parsing the document.
void* AllocateHeapBlock(std::size_t size) noexcept {
#ifdef MADV_HUGEPAGE
    if (IsLargeBlock(size)) {
        size = LargeBlockSize(size);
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

void FreeHeapBlock(void* block, std::size_t size) noexcept {
#ifdef MADV_HUGEPAGE
    if (block != nullptr && IsLargeBlock(size)) {
        // The C heap may hand the range out again in small blocks, each of which would then make a large page resident.
        madvise(block, LargeBlockSize(size), MADV_NOHUGEPAGE);
        madvise(block, LargeBlockSize(size), MADV_DONTNEED);
    }
#endif
    std::free(block);
}

}  // namespace qn::platform
