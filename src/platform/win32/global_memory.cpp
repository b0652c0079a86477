#include "platform/global_memory.h"

#include <windows.h>

namespace qn::platform {
namespace {

// GlobalFlags is the one call that is made for asking; the others may take a bad handle for a damaged heap.
bool IsLiveBlock(GlobalHandle block) {
    return GlobalLockCount(block).has_value();
}

}  // namespace

GlobalHandle AllocateGlobal(std::size_t size) {
    return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}

bool FreeGlobal(GlobalHandle block) {
    return IsLiveBlock(block) && GlobalFree(block) == nullptr;
}

bool ShrinkGlobal(GlobalHandle block, std::size_t size) {
    if (GlobalLockCount(block) != 0U || size == 0 || size > GlobalSize(block)) return false;
    // A movable block keeps its handle when it is resized.
    return GlobalReAlloc(block, size, GMEM_MOVEABLE) == block;
}

void* LockGlobal(GlobalHandle block) {
    return IsLiveBlock(block) ? GlobalLock(block) : nullptr;
}

bool UnlockGlobal(GlobalHandle block) {
    return IsLiveBlock(block) && GlobalUnlock(block);
}

std::size_t GlobalBlockSize(GlobalHandle block) {
    return IsLiveBlock(block) ? GlobalSize(block) : 0;
}

std::optional<unsigned> GlobalLockCount(GlobalHandle block) {
    const UINT flags = block != nullptr ? GlobalFlags(block) : GMEM_INVALID_HANDLE;
    if ((flags & GMEM_INVALID_HANDLE) != 0) return std::nullopt;
    return flags & GMEM_LOCKCOUNT;
}

}  // namespace qn::platform
