#include "platform/ole_storage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "hostdoc/objects/picture.h"
#include "platform/global_memory.h"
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

// Its class id is none that the system knows.
TEST(OleStorage, AnUnregisteredClassTakesItsProgIdFromTheClassStream) {
    const auto prog_id = [](const test::OleStream& stream) {
        return InspectOleObject(test::CompoundFileWith({stream})).value().prog_id;
    };
    EXPECT_EQ(prog_id(test::ClassStream("Equation.3")), u"Equation.3");
    EXPECT_EQ(prog_id(test::ClassStream(std::string(39, 'x'))), std::u16string(39, u'x'));
    EXPECT_EQ(prog_id(test::ClassStream(std::string(40, 'x'))), u"");
    EXPECT_EQ(prog_id({u"\001CompObj", Bytes(100, 0xEE)}), u"");
}

// Leaves freed blocks of every size up to 64 KiB full of a pattern that no file of these tests holds.
void LitterTheHeap() {
    constexpr std::size_t kBlockSize = 512;
    constexpr std::size_t kLargest = 64 * 1024;
    constexpr int kPattern = 0xA5;
    std::vector<GlobalHandle> blocks;
    for (std::size_t size = kBlockSize; size <= kLargest; size += kBlockSize) {
        blocks.push_back(AllocateGlobal(size));
        std::memset(LockGlobal(blocks.back()), kPattern, size);
        UnlockGlobal(blocks.back());
    }
    for (const GlobalHandle block : blocks) FreeGlobal(block);
}

// The cached file grows a sector at a time, and its streams end inside their last sectors.
TEST(OleStorage, ACachedPresentationCarriesNothingThatTheHeapHeld) {
    const Bytes file = test::CompoundFileWith({test::ClassStream("Sheet.1")});
    const auto cache = [&] { return CachePresentation(file, MakePlaceholderMetafile(7, 8), 100, 200).value(); };
    const Bytes first = cache();
    LitterTheHeap();
    EXPECT_EQ(cache(), first);
}

}  // namespace
}  // namespace qn::platform
