#pragma once

#include <cstddef>

namespace qn::platform {

// A zero-filled block of the C heap, for std::free; null when memory is short. Filling a block of a
// megabyte or more costs much less than filling as many bytes in small ones, and what is never used of it costs
// nothing.
void* AllocateHeapBlock(std::size_t size) noexcept;

// Frees a block of AllocateHeapBlock that was asked for `size` bytes. The pages of a large one go back to the system
// at once: the C heap would keep them, freed but resident, beside whatever the filter allocates next.
void FreeHeapBlock(void* block, std::size_t size) noexcept;

}  // namespace qn::platform
