#pragma once

#include <cstddef>
#include <optional>

// Movable blocks of global memory, the form in which documents cross to and from the host. CGlobalMem is their holder.
// Nothing here throws, and every function accepts a handle that is null or dead.

namespace qn::platform {

using GlobalHandle = void*;

// Zero-filled; null when memory is short.
GlobalHandle AllocateGlobal(std::size_t size);

// False for a dead handle.
bool FreeGlobal(GlobalHandle block);

// Gives up the end of a block, keeping its first `size` bytes and its handle. False for a dead or locked block and
// for a size of 0 or more than the block has.
bool ShrinkGlobal(GlobalHandle block, std::size_t size);

// Null for an empty block or a dead handle.
void* LockGlobal(GlobalHandle block);

// True while other locks remain.
bool UnlockGlobal(GlobalHandle block);

// 0 for a dead handle.
std::size_t GlobalBlockSize(GlobalHandle block);

// Nothing for a dead handle.
std::optional<unsigned> GlobalLockCount(GlobalHandle block);

}  // namespace qn::platform
