#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <string>

#include "base/global_mem.h"
#include "hostdoc/objects/picture.h"
#include "memory/failing_heap.h"
#include "support/docx.h"
#include "support/fields.h"
#include "support/host_document.h"
#include "support/member_records.h"
#include "support/ole.h"
#include "support/rich_document.h"
#include "support/written_package.h"

// Each test first converts with all the memory it asks for, which also fills the caches that libraries keep for good.

namespace qn::test {
namespace {

// Which allocations are refused in turn, and how many of them a conversion makes at least.
struct Refusals {
    std::size_t smallest = 0;
    std::size_t fewest = 200;
};

bool Holds(QN_GlobalHandle block, ByteView bytes) {
    return std::ranges::equal(CGlobalMem::Borrow(block).View(), bytes);
}

// The caller's input is as it was: alive, unlocked and unchanged.
bool IsUntouched(QN_GlobalHandle block, ByteView bytes) {
    return platform::GlobalLockCount(block) == 0U && Holds(block, bytes);
}

void ExpectImportFailsCleanlyOrIsWhole(const Bytes& package, Refusals refusals = {}) {
    const QN_GlobalHandle input = CGlobalMem::CopyOf(package).Detach();
    HostParamRecord given = RichHostParams();
    HostParamRecord written = given;
    const Bytes expected = TryImport(package, &written).document;
    ASSERT_FALSE(expected.empty());
    given.flags |= QN_HOST_TITLE;

    std::size_t allocations = 0;
    for (bool refused = true; refused; ++allocations) {
        HostParamRecord params = given;
        std::uint64_t cell = QN_HOST_VERSION;
        RefuseAllocationAfter(allocations, refusals.smallest);
        const std::uint16_t code = QN_Import(input, QN_NO_FILE, nullptr, &cell, &params, nullptr);
        const auto document = std::bit_cast<QN_GlobalHandle>(cell);
        const bool is_whole = code == QN_OK && Holds(document, expected);
        if (code == QN_OK) platform::FreeGlobal(document);
        platform::FreeGlobal(params.title);
        const HeapReport heap = StopRefusing();
        refused = heap.refused;

        SCOPED_TRACE(allocations);
        EXPECT_EQ(heap.leaked_blocks, 0);
        EXPECT_TRUE(IsUntouched(input, package));
        if (code == QN_OK || !refused) {
            EXPECT_TRUE(is_whole);
            EXPECT_EQ(+params.page_width, +written.page_width);
            EXPECT_TRUE(params.title != nullptr || refused);  // the one thing that an import can do without
        } else {
            EXPECT_EQ(code, QN_ERROR_OUT_OF_MEMORY);
            EXPECT_EQ(cell, 0U);
            EXPECT_EQ(std::memcmp(&params, &given, sizeof params), 0);
        }
    }
    EXPECT_GT(allocations, refusals.fewest);
    platform::FreeGlobal(input);
}

void ExpectExportFailsCleanlyOrIsWhole(const Bytes& docx, Refusals refusals = {}) {
    HostParamRecord params = RichHostParams();
    const Bytes document = TryImport(docx, &params).document;
    const QN_GlobalHandle input = CGlobalMem::CopyOf(document).Detach();
    params.page_width = 9000;  // shows when the record is passed over
    const Bytes first = ExportBytes(document, &params);
    const auto expected = MembersWithoutIds(first);
    Bytes result;
    result.reserve(2 * first.size());  // so that keeping a result allocates nothing

    std::size_t allocations = 0;
    for (bool refused = true; refused; ++allocations) {
        QN_GlobalHandle package = nullptr;
        std::uint32_t size = 0;
        result.clear();
        RefuseAllocationAfter(allocations, refusals.smallest);
        const std::uint16_t code = QN_Export(input, QN_NO_FILE, &package, &params, &size);
        AppendBytes(result, CGlobalMem::Borrow(package).View());
        platform::FreeGlobal(package);
        const HeapReport heap = StopRefusing();
        refused = heap.refused;

        SCOPED_TRACE(allocations);
        EXPECT_EQ(heap.leaked_blocks, 0);
        EXPECT_TRUE(IsUntouched(input, document));
        EXPECT_EQ(size, result.size());
        if (code == QN_OK || !refused) {
            EXPECT_TRUE(code == QN_OK && MembersWithoutIds(result) == expected);
        } else {
            EXPECT_EQ(code, QN_ERROR_OUT_OF_MEMORY);
            EXPECT_EQ(package, nullptr);
        }
    }
    EXPECT_GT(allocations, refusals.fewest);
    platform::FreeGlobal(input);
}

TEST(OutOfMemory, AnImportFailsCleanlyOrIsWhole) {
    ExpectImportFailsCleanlyOrIsWhole(RichPackage());
}

TEST(OutOfMemory, AnExportFailsCleanlyOrIsWhole) {
    ExpectExportFailsCleanlyOrIsWhole(RichPackage());
}

// Bytes that deflate does not shrink.
std::string Noise(std::size_t size) {
    std::minstd_rand numbers;
    std::string noise(size, '\0');
    for (char& byte : noise) byte = static_cast<char>(numbers());
    return noise;
}

// Blocks of a megabyte and more are aligned to huge pages, and so come from another call of the heap: the long text,
// its host document, the picture and the package that holds it.
TEST(OutOfMemory, ALargeDocumentFailsCleanlyOrIsWhole) {
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    const std::string picture =
        "<w:r><w:pict><v:shape style='width:72pt;height:36pt'><v:imagedata r:id='big'/>"
        "</v:shape></w:pict></w:r>";
    const Bytes package =
        Docx(Paragraph(Repeat("words ", kMegabyte / 8)) + InParagraph(picture))
            .CoreProperties("<dc:title>Long</dc:title>")
            .Related("big", RelationshipType::image, "media/big.png", ContentKind::png, Noise(3 * kMegabyte / 2))
            .Build();
    ExpectImportFailsCleanlyOrIsWhole(package, {.smallest = kMegabyte, .fewest = 1});
    // Only the package is that large, and it is a block of global memory.
    ExpectExportFailsCleanlyOrIsWhole(package, {.smallest = kMegabyte, .fewest = kRefusesMalloc ? 1U : 0U});
}

// A member claims far more than its stream gives, though its packed bytes could hold the claim. No room is made for
// the claim, and the import ends as it does for any damaged member of that kind: a picture fails it, an embedded object
// or its preview leaves a picture, a metafile becomes a box.
TEST(OutOfMemory, AMemberClaimedInVainCostsNoRoomForTheClaim) {
    constexpr std::uint32_t kClaim = 256 << 20;
    const auto claimed_in_vain = [](const Bytes& package, std::string_view name) {
        return WithMemberRecords(WithJunkInMember(package, name, kClaim / 1000), name,
                                 [](MemberRecords& r) { r.local.size = r.central.size = kClaim; });
    };
    const std::string picture =
        "<w:r><w:pict><v:shape style='width:72pt;height:36pt'><v:imagedata r:id='image'/>"
        "</v:shape></w:pict></w:r>";
    const std::string object =
        "<w:r><w:object><v:shape id='s' style='width:72pt;height:36pt'><v:imagedata "
        "r:id='image'/></v:shape><o:OLEObject Type='Embed' DrawAspect='Content' ShapeID='s' "
        "r:id='object'/></w:object></w:r>";
    const std::string png = "\x89PNG\r\n\x1A\n and its pixels";
    const Bytes metafile = MakePlaceholderMetafile(100, 100);
    const auto with_image = [](const std::string& runs, ContentKind kind, std::string_view image) {
        return Docx(InParagraph(runs) + Paragraph("after"))
            .Related("image", RelationshipType::image, "media/a.img", kind, image)
            .Related("object", RelationshipType::oleObject, "1.bin", ContentKind::oleObject,
                     ByteView(CompoundFileWith({ClassStream("A.1")})).Chars())
            .Build();
    };
    const struct {
        const char* what;
        Bytes package;
        std::string_view member;
        std::uint16_t code;
    } cases[] = {
        {"picture", with_image(picture, ContentKind::png, png), "word/media/a.img", QN_ERROR_UNREADABLE},
        {"picture of a version that is not read",
         WithMemberRecords(with_image(picture, ContentKind::png, png), "word/media/a.img",
                           [](MemberRecords& r) { r.local.version_needed = r.central.version_needed = 63; }),
         "word/media/a.img", QN_ERROR_UNREADABLE},
        {"metafile", with_image(picture, ContentKind::wmf, ByteView(metafile).Chars()), "word/media/a.img", QN_OK},
        {"embedded object", with_image(object, ContentKind::png, png), "word/1.bin", QN_OK},
        {"preview of an embedded object", with_image(object, ContentKind::png, png), "word/media/a.img", QN_OK},
    };
    for (const auto& [what, package, member, code] : cases) {
        SCOPED_TRACE(what);
        const Bytes claimed = claimed_in_vain(package, member);
        RefuseAllocationAfter(0, kClaim / 2);
        const ImportResult result = TryImport(claimed);
        EXPECT_FALSE(StopRefusing().refused);
        EXPECT_EQ(result.code, code);
        if (result.code == QN_OK) {
            EXPECT_EQ(HostView(result.document).Text(), "\001\nafter\n");
        }
    }
}

}  // namespace
}  // namespace qn::test
