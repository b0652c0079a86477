#include "platform/ole_storage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "hostdoc/picture.h"
#include "support/ole.h"

namespace qn::platform {
namespace {

// Each fixture is what that system's CachePresentation made of CompoundFileWith() and MakePlaceholderMetafile(7, 8).
TEST(OleStorage, ReadsThePresentationThatEitherSystemCached) {
    for (const std::string system : {"posix", "win32"}) {
        std::ifstream fixture(QN_TESTS_DIR "/platform/fixtures/preview_" + system + ".bin", std::ios::binary);
        const Bytes file(std::istreambuf_iterator<char>(fixture), {});
        EXPECT_EQ(test::DrawingOf(InspectOleObject(file).value().metafile),
                  test::DrawingOf(MakePlaceholderMetafile(7, 8)))
            << system;
    }
}

}  // namespace
}  // namespace qn::platform
