#include "export/parts/media.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace qn {
namespace {

// Images of one hash are told apart byte by byte. So that images made to collide cannot make that quadratic, only the
// first few of a hash are shared.
TEST(SharedImages, SharesOnlyTheFirstFewImagesOfOneHash) {
    constexpr std::size_t kOneHash = 7;
    constexpr int kImages = 100;
    std::deque<std::string> images;
    SharedImages shared;
    for (int n = 0; n < kImages; ++n) {
        const std::string& image = images.emplace_back("pixels " + std::to_string(n));
        ASSERT_EQ(shared.Find(ContentKind::png, BytesOfElements(image), kOneHash), nullptr) << n;
        shared.Add(ContentKind::png, BytesOfElements(image), kOneHash, CFPartName(u"/word/media/image.png"));
    }
    const CFPartName* first = shared.Find(ContentKind::png, BytesOfElements(images.front()), kOneHash);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FullName(), u"/word/media/image.png");
    EXPECT_EQ(shared.Find(ContentKind::gif, BytesOfElements(images.front()), kOneHash), nullptr);
    EXPECT_EQ(shared.Find(ContentKind::png, BytesOfElements(images.back()), kOneHash), nullptr);
}

}  // namespace
}  // namespace qn
