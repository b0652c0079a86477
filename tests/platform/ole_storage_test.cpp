#include "platform/ole_storage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "hostdoc/objects/picture.h"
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

}  // namespace
}  // namespace qn::platform
