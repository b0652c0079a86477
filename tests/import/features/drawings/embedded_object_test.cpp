/*
 * Builds Word packages in memory with embedded objects, imports them and checks what the host
 * document holds for each. The helpers nest: a storage and the markup of a run go into one
 * package, ImportObjects imports it, and the tests read the result back through HostView. An
 * object arrives as OLE when its markup, relationship, content type and storage all fit. Otherwise
 * its preview, or a box of its size, stands there as a picture. Two tests also export the imported
 * bytes again and expect that to succeed.
 */
#include "hostdoc/objects/picture.h"
#include "import/features/drawings/drawing_markup.h"
#include "platform/ole_storage.h"
#include "support/ole.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The characters are copied into a string of their own, so the result does not depend on the
// compound file built for this one expression.
std::string Storage(const std::string& prog_id) {
    return std::string(ByteView(CompoundFileWith({ClassStream(prog_id)})).Chars());
}

std::string Object(const std::string& content) {
    return "<w:r><w:object>" + content + "</w:object></w:r>";
}

std::string VmlObject(const std::string& attributes) {
    return Object(
        "<v:shape id='s' style='width:72pt;height:36pt'><v:imagedata r:id='preview'/></v:shape><o:OLEObject " +
        attributes + "/>");
}

// The shape id is fixed, so two of these in one paragraph share it, and the relationship id alone
// tells their storages apart.
std::string Embedded(const std::string& id) {
    return VmlObject("Type='Embed' DrawAspect='Content' ShapeID='s' r:id='" + id + "'");
}

// The drawing form of the same object: it refers to its preview by the docPr id, 7, where the VML
// form uses the id of the shape. Its storage is fixed to the one related as "one".
std::string DrawingObject(const std::string& attributes) {
    return Object("<w:drawing><wp:inline>" + Extent("wp:extent", 1440, 720) + "<wp:docPr id='7'/>" +
                  Picture("", "r:embed='preview'") + "</wp:inline></w:drawing><w:objectEmbed r:id='one' " + attributes +
                  "/>");
}

// Each storage names a program of its own, so a test can tell which one was taken. The last two
// each break one condition: "mistyped" has the right relationship but the content type of a PNG,
// and "unrelated" has the right content type but the relationship of an image.
HostView ImportObjects(const std::string& runs, std::uint32_t host_flags = 0) {
    const Bytes metafile = MakePlaceholderMetafile(100, 100);
    return Import(
        Docx(InParagraph(runs))
            .Related("preview", RelationshipType::image, "p.wmf", ContentKind::wmf, ByteView(metafile).Chars())
            .Related("one", RelationshipType::oleObject, "1.bin", ContentKind::oleObject, Storage("First.1"))
            .Related("two", RelationshipType::oleObject, "2.bin", ContentKind::oleObject, Storage("Second.1"))
            .Related("mistyped", RelationshipType::oleObject, "3.bin", ContentKind::png, Storage("Third.1"))
            .Related("unrelated", RelationshipType::image, "4.bin", ContentKind::oleObject, Storage("Fourth.1")),
        host_flags);
}

TEST(EmbeddedObject, EachKeepsItsOwnStorageThoughTheyShareAShapeId) {
    // The third object is a drawing that names "one" again, so its payload must hold the first
    // storage although the second was read in between.
    const HostView host =
        ImportObjects(Embedded("one") + Embedded("two") + DrawingObject("w:drawAspect='content' w:shapeId='7'"));
    const auto objects = host.Objects();
    ASSERT_EQ(objects.size(), 3U);
    for (const auto& object : objects) EXPECT_EQ(object.header.kind, HostObjectKind::ole);
    EXPECT_THAT(ByteView(objects[0].payload).Chars(), HasSubstr("First.1"));
    EXPECT_THAT(ByteView(objects[1].payload).Chars(), HasSubstr("Second.1"));
    EXPECT_THAT(ByteView(objects[2].payload).Chars(), HasSubstr("First.1"));
}

// A GIF cannot be made a presentation, so the compound file caches the box of 72 by 36 points, 2540 by 1270
// hundredths of a millimetre, that the export shows in its place.
TEST(EmbeddedObject, IsNumberedAndWrappedForTheHostUnlessItIsTooShort) {
    const std::string storage = Storage("First.1");
    const auto ole = RelationshipType::oleObject;
    // The middle object has the first 512 bytes of a storage, which is the length of a compound
    // file's header alone. It stays a picture with the GIF as its data.
    const HostView host = Import(Docx(InParagraph(Embedded("one") + Embedded("short") + Embedded("one")))
                                     .Related("preview", RelationshipType::image, "p.gif", ContentKind::gif, "GIF")
                                     .Related("one", ole, "1.bin", ContentKind::oleObject, storage)
                                     .Related("short", ole, "2.bin", ContentKind::oleObject, storage.substr(0, 512)));
    const auto objects = host.Objects();
    ASSERT_EQ(objects.size(), 3U);
    EXPECT_EQ(DataOf(objects[1].payload), "GIF");

    // The system's storages carry times of their own, so the cache is judged by what it shows.
    const ByteView payload = objects[2].payload;
    EXPECT_EQ(objects[2].header.flags, 0x4000);
    // The first field counts the 42 bytes of the header together with the storage. Behind the
    // storage follow four 32-bit numbers, 16 bytes, so the whole payload is the storage and 58
    // bytes more.
    const std::uint32_t stored = payload.Read<std::uint32_t>(0) - 42;
    ASSERT_EQ(payload.size(), stored + 58);
    // The number counts OLE objects alone: this is the third object of the paragraph but gets 2,
    // since the short one became a picture.
    EXPECT_EQ(payload.Read<std::uint32_t>(24), 2U);
    const auto object = platform::InspectOleObject(payload.Sub(42, stored));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->prog_id, u"First.1");
    EXPECT_EQ(DrawingOf(object->metafile), DrawingOf(MakePlaceholderMetafile(2540, 1270)));
    // The 72 by 36 points again, now at 96 to the inch: one inch by half an inch gives 96 by 48.
    EXPECT_THAT(payload.ReadArray<std::int32_t>(42 + stored, 4), ElementsAre(0, 0, 96, 48));
}

// Each run misses one condition: a link, an icon (in both forms), a shape id that matches no shape
// (in both forms), a wrong content type and a wrong relationship.
TEST(EmbeddedObject, AnyOtherLeavesItsPreviewAPicture) {
    for (const std::string& run :
         {VmlObject("Type='Link' DrawAspect='Content' ShapeID='s' r:id='two'"),
          VmlObject("Type='Embed' DrawAspect='Icon' ShapeID='s' r:id='two'"),
          VmlObject("Type='Embed' DrawAspect='Content' ShapeID='other' r:id='two'"), Embedded("mistyped"),
          Embedded("unrelated"), DrawingObject("w:drawAspect='icon' w:shapeId='7'"),
          DrawingObject("w:drawAspect='content' w:shapeId='8'")}) {
        // The sound object in front takes index 0, so the run under test is at index 1.
        EXPECT_EQ(ImportObjects(Embedded("one") + run).Objects().at(1).header.kind, HostObjectKind::picture) << run;
    }
    // The flag turns even a sound object into its preview.
    EXPECT_EQ(ImportObjects(Embedded("one"), QN_HOST_NO_OLE_OBJECTS).Objects().at(0).header.kind,
              HostObjectKind::picture);
}

// The host could never show such an object, and a document that carried it could not be saved as it was.
TEST(EmbeddedObject, ADamagedStorageLeavesItsPreviewAPicture) {
    const Bytes metafile = MakePlaceholderMetafile(100, 100);
    const struct {
        ContentKind kind;
        std::string type;
        // A view into the local metafile above, which has to outlive the loops.
        std::string_view image;
    } previews[] = {{ContentKind::gif, "gif", "GIF89a"}, {ContentKind::wmf, "wmf", ByteView(metafile).Chars()}};
    for (const Bytes& storage : DamagedCompoundFiles()) {
        for (const auto& [kind, type, image] : previews) {
            // The bytes are kept, not just a view of them, because the same document is read here
            // and exported below.
            const Bytes document =
                ImportBytes(Docx(InParagraph(Embedded("one") + TextRun("after")))
                                .Related("preview", RelationshipType::image, "p." + type, kind, image)
                                .Related("one", RelationshipType::oleObject, "1.bin", ContentKind::oleObject,
                                         ByteView(storage).Chars()));
            const HostView host(document);
            EXPECT_EQ(host.Objects().at(0).header.kind, HostObjectKind::picture);
            EXPECT_EQ(TypeOf(host.Objects().at(0).payload), type);
            // The picture still takes its one character. The escape is octal because a hexadecimal
            // one would swallow the "a" that follows.
            EXPECT_EQ(host.Text(), "\001after\n");
            EXPECT_EQ(TryExport(document).code, 0);
        }
    }
}

// The box of 72 by 36 points, 2540 by 1270 hundredths of a millimetre, that the export also draws for such an object.
TEST(EmbeddedObject, WithoutAPreviewIsShownAsABox) {
    const std::string ole_object = "<o:OLEObject Type='Embed' DrawAspect='Content' ShapeID='s' r:id='one'/>";
    const std::string shape = "<v:shape id='s' style='width:72pt;height:36pt'/>";
    const std::string floating = "<v:shape id='s' style='position:absolute;margin-left:9pt;width:72pt;height:36pt'/>";
    const std::string storage = Storage("First.1");
    const Bytes damaged = DamagedCompoundFiles().at(0);
    // The same object once inline and once floating, in both cases with a shape that has a size
    // but no image data.
    for (const std::string& run :
         {Object(shape + ole_object), "<w:r><w:pict>" + floating + ole_object + "</w:pict></w:r>"}) {
        const std::pair<std::string_view, HostObjectKind> storages[] = {
            {storage, HostObjectKind::ole},
            {ByteView(damaged).Chars(), HostObjectKind::picture},
        };
        for (const auto& [bytes, kind] : storages) {
            const Bytes document =
                ImportBytes(Docx(InParagraph(run + TextRun("after")))
                                .Related("one", RelationshipType::oleObject, "1.bin", ContentKind::oleObject, bytes));
            const HostView host(document);
            const auto inline_objects = host.Objects();
            const auto floating_objects = host.PositionedObjects();
            // The two lists together must hold one object, so an object written both inline and
            // floating fails here.
            ASSERT_EQ(inline_objects.size() + floating_objects.size(), 1U) << run;
            const bool is_inline = !inline_objects.empty();
            EXPECT_EQ(is_inline, run.starts_with("<w:r><w:object>")) << run;
            EXPECT_EQ(is_inline ? inline_objects[0].header.kind : floating_objects[0].header.kind, kind) << run;
            const ByteView payload = is_inline ? inline_objects[0].payload : floating_objects[0].payload;
            if (kind == HostObjectKind::ole) {
                // The count at offset 0 includes the 42 bytes of the header, so the storage is
                // what remains after them.
                const auto object = platform::InspectOleObject(payload.Sub(42, payload.Read<std::uint32_t>(0) - 42));
                ASSERT_TRUE(object);
                EXPECT_EQ(DrawingOf(object->metafile), DrawingOf(MakePlaceholderMetafile(2540, 1270)));
            } else {
                EXPECT_EQ(TypeOf(payload), "wmf");
            }
            EXPECT_EQ(TryExport(document).code, 0);
        }
    }
}

// A shape with neither an image nor an object takes no character and leaves no floating object
// either.
TEST(EmbeddedObject, WithoutAPictureLeavesNothing) {
    const HostView host = ImportObjects(Object("<v:rect style='width:9pt;height:9pt'/>"));
    EXPECT_EQ(host.Text(), "");
    EXPECT_TRUE(host.PositionedObjects().empty());
}

}  // namespace
}  // namespace qn::test
