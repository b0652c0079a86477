#include "platform/heap_hint.h"

namespace qn::platform {

// Large pages take a privilege that a host does not have.
void ExpectSmallBlocks(std::uint64_t /*total_size*/) noexcept {}

}  // namespace qn::platform
