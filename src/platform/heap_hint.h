#pragma once

#include <cstdint>

namespace qn::platform {

// A hint that small blocks of about this many bytes in all are about to be allocated.
void ExpectSmallBlocks(std::uint64_t total_size) noexcept;

}  // namespace qn::platform
