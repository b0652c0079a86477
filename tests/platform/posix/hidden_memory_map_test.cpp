#include <gtest/gtest.h>

#include "platform/address_space.h"
#include "support/pages.h"

// The test "hidden_memory_map" runs these where /proc is an empty file system.

namespace qn::platform {
namespace {

using test::Pages;

class WithoutMemoryMap : public testing::Test {
protected:
    void SetUp() override {
        if (test::HasMemoryMap()) GTEST_SKIP() << "the memory map is there";
    }

    const std::size_t page_ = Pages::PageSize();
};

TEST_F(WithoutMemoryMap, ARegionRunsOverEveryReadablePage) {
    // More pages than the kernel is asked about at once.
    const Pages pages(700, Pages::writable);
    pages.Protect(300, Pages::none);
    pages.Protect(301, Pages::readOnly);
    pages.Protect(699, Pages::none);

    EXPECT_EQ(ReadableBytesAt(pages.Start(0) + 5), 300 * page_ - 5);
    EXPECT_EQ(ReadableBytesAt(pages.Start(300)), 0U);
    EXPECT_EQ(ReadableBytesAt(pages.Start(301)), 398 * page_);
    EXPECT_FALSE(IsBadReadRange(pages.Start(0), 300 * page_));
    EXPECT_TRUE(IsBadReadRange(pages.Start(0), 300 * page_ + 1));
    EXPECT_TRUE(IsBadReadRange(pages.Start(299) + 10, page_));
    EXPECT_FALSE(IsBadReadRange(pages.Start(301), 398 * page_));
}

// As far as the kernel can tell without a write, which it can from Linux 5.14 on.
TEST_F(WithoutMemoryMap, ReadOnlyPagesAreNoPlaceToWrite) {
    const Pages pages{Pages::writable, Pages::readOnly, Pages::writable, Pages::none};
    EXPECT_FALSE(IsBadWriteRange(pages.Start(0), page_));
    EXPECT_TRUE(IsBadWriteRange(pages.Start(0) + 10, page_));
    EXPECT_TRUE(IsBadWriteRange(pages.Start(1) + 10, 1));
    EXPECT_FALSE(IsBadWriteRange(pages.Start(2), page_));
    EXPECT_TRUE(IsBadWriteRange(pages.Start(2), page_ + 1));
}

}  // namespace
}  // namespace qn::platform
