// The heap of the DLL. Its blocks start zero-filled, so that nothing of the host's freed memory can ever reach a
// document. The process's heap is there before the first static initialiser and after the last destructor.

#include <windows.h>

#include <new>

void* operator new(std::size_t size) {
    void* const block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void operator delete(void* block) noexcept {
    if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    operator delete(block);
}
