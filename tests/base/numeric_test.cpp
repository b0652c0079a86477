#include "base/numeric.h"

#include <gtest/gtest.h>

#include "base/bytes.h"

namespace qn {
namespace {

TEST(Numeric, MulDivRoundsHalvesAwayFromZeroAndReportsFailure) {
    EXPECT_EQ(MulDiv(50, 5000, 100000), 3);
    EXPECT_EQ(MulDiv(-50, 5000, 100000), -3);
    EXPECT_EQ(MulDiv(50, 5000, -100000), -3);
    EXPECT_EQ(MulDiv(-49, 5000, -100000), 2);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(INT32_MAX, 2, 1), -1);
}

TEST(Numeric, ValuesNeverWrap) {
    EXPECT_EQ(Saturate<std::int16_t>(40000U), 32767);
    EXPECT_EQ(Saturate<std::uint16_t>(-1), 0);
    EXPECT_THROW(Narrow<std::uint16_t>(65536), CFError);
}

TEST(ByteView, RefusesEveryReadThatLeavesIt) {
    const Bytes bytes{1, 2, 3};
    const ByteView view(bytes);
    EXPECT_EQ(view.Read<U16>(1), 0x0302);
    EXPECT_THROW(view.Read<U16>(2), CFError);
    EXPECT_THROW(view.From(4), CFError);
    EXPECT_THROW(view.Sub(2, UINT64_MAX), CFError);
    EXPECT_THROW(view.ReadArray<U32>(0, 1ULL << 62), CFError);
}

}  // namespace
}  // namespace qn
