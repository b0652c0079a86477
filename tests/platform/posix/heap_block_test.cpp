/*
 * Checks that a new block is all zeros even where an earlier one left its bytes.
 */
#include "platform/posix/heap_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace qn::platform {
namespace {

TEST(HeapBlock, IsZeroFilledWhereAnotherBlockWas) {
    // Sizes repeat so that an allocation can get the memory that the previous round filled and
    // freed.
    for (const std::size_t size : {40, 40, 5'000, 5'000, 3'000'000, 3'000'000, 1'500'000}) {
        auto* const block = static_cast<char*>(AllocateHeapBlock(size));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(std::all_of(block, block + size, [](char byte) { return byte == 0; })) << size;
        std::fill_n(block, size, 'x');
        std::free(block);
    }
}

}  // namespace
}  // namespace qn::platform
