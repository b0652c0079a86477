// The heap of the shipped library. Its blocks start zero-filled, so that nothing of the host's freed memory can ever
// reach a document. The export list keeps these operators from replacing the host's own.

#include <cstdlib>
#include <new>

#include "platform/posix/heap_block.h"

#ifdef QN_OWN_HEAP

void* operator new(std::size_t size) {
    void* const block = qn::platform::AllocateHeapBlock(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t size) noexcept {
    qn::platform::FreeHeapBlock(block, size);
}

#endif
