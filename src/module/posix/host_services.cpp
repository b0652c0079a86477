/*
 * Maps the host's global memory calls onto the platform's own blocks.
 */
#include "qn_dox/host_services.h"

#include <algorithm>

#include "platform/global_memory.h"

// The flags have no effect on the allocation.
QN_GlobalHandle QN_GlobalAlloc(unsigned /*flags*/, size_t size) {
    return qn::platform::AllocateGlobal(size);
}

void* QN_GlobalLock(QN_GlobalHandle block) {
    return qn::platform::LockGlobal(block);
}

int QN_GlobalUnlock(QN_GlobalHandle block) {
    return qn::platform::UnlockGlobal(block) ? 1 : 0;
}

size_t QN_GlobalSize(QN_GlobalHandle block) {
    return qn::platform::GlobalBlockSize(block);
}

unsigned QN_GlobalFlags(QN_GlobalHandle block) {
    const auto locks = qn::platform::GlobalLockCount(block);
    // Capped at the mask, so that a high count cannot spill into other bits.
    return locks ? std::min<unsigned>(*locks, QN_GMEM_LOCKCOUNT) : unsigned{QN_GMEM_INVALID_HANDLE};
}

// As with GlobalFree on Windows, null means success and the handle itself means failure.
QN_GlobalHandle QN_GlobalFree(QN_GlobalHandle block) {
    return qn::platform::FreeGlobal(block) ? nullptr : block;
}
