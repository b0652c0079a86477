#include "platform/heap_block.h"

#include <cstdlib>

namespace qn::platform {

void* AllocateHeapBlock(std::size_t size) noexcept {
    return std::calloc(size != 0 ? size : 1, 1);
}

void ExpectSmallBlocks(std::uint64_t /*total_size*/) noexcept {}

}  // namespace qn::platform
