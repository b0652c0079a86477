/*
 * Exports text frames and OLE objects of the host, checks the VML and the parts that they become,
 * and in many cases imports the package again to see what survives. A frame's payload is a
 * document of its own and becomes a shape with a text box. An OLE payload is a compound file
 * behind a prefix; it becomes an embedded part and a shape that shows a preview metafile. Host
 * lengths are twips, twentieths of a point, so the points in a style are the sent numbers divided
 * by 20, once scale, border and distances are worked in.
 */
#include "export/features/drawings/object_payloads.h"
#include "hostdoc/objects/ole_preview.h"
#include "platform/ole_storage.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

constexpr HostObjectHeader kInlineFrame{.kind = HostObjectKind::frame, .width = 2000, .height = 1000};
// At 150 percent the shown size is 3000 by 1500 twips, 150 by 75 points, while the original size
// is still given as 2000 by 1000.
constexpr HostObjectHeader kInlineOle{
    .kind = HostObjectKind::ole, .scale_x = 150, .scale_y = 150, .width = 2000, .height = 1000};

// Puts a record of the older layout after the only block.
Bytes WithDocumentFrame(const HostTextBlock& block, HostOlderObjectHead head, const Bytes& frame) {
    Bytes document = DocumentOf(block);
    // The record goes right behind the block, so its offset is the size of the header plus that of
    // the block. What DocumentOf wrote after the block moves back.
    const auto end = static_cast<std::uint32_t>(sizeof(HostDocumentHeader) + SerializeBlock(block).size());
    head.kind = HostObjectKind::documentFrame;
    head.body_size = static_cast<std::uint32_t>(frame.size());
    const Bytes record = Join(Join({}, BytesOf(head)), frame);
    document.insert(document.begin() + end, record.begin(), record.end());
    // The header has to give the record's count and offset. It is replaced whole, so the fields
    // not named here take their defaults.
    PatchRecord(document, 0, HostDocumentHeader{.blocks = 1, .older_objects = 1, .first_older_object = end});
    return document;
}

TEST(ExportFrames, AFloatingFrameComesBackWithItsText) {
    const HostObjectHeaderEx frame{.kind = HostObjectKind::frame,
                                   .wrap = HostWrap::topAndBottom,
                                   .x = 100,
                                   .y = 200,
                                   .width = 2880,
                                   .height = 1440,
                                   .distances = {10, -5, -5, 20}};
    const Bytes document =
        DocumentOf(BlockBuilder("Body").Positioned(frame, FramePayload(BlockBuilder("In\nside"), 20, 0x0080FF), "F"));
    const Markup shape = Export(document).Body().First("v:shape");
    // The border of 20 twips is 1 point. It comes off the size, 144 - 1 = 143, and half of it is
    // added to the position: 100 + 10 twips are 5.5 points, which makes 6, and 200 - 5 are 9.75,
    // which makes 10.25. The wrap distances are in EMU, 635 to a twip, and the negative one on the
    // right becomes 0.
    EXPECT_EQ(shape.Attr("style"),
              "width:143pt;height:71pt;position:absolute;margin-left:6pt;margin-top:10.25pt;z-index:1;"
              "mso-wrap-distance-right:0;mso-wrap-distance-bottom:12700;mso-wrap-distance-left:6350;");
    EXPECT_EQ(shape.Attr("strokeweight"), "12700");
    // The host keeps red in the low byte, so 0x0080FF is red FF, green 80 and blue 00.
    EXPECT_EQ(shape.Attr("fillcolor"), "#FF8000");
    EXPECT_EQ(shape.First("v:textbox").Attr("inset"), "7.2pt,3.6pt,7.2pt,3.6pt");
    EXPECT_THAT(shape.Content().Names(), ElementsAre("v:stroke", "v:path", "v:textbox", "w10:wrap"));

    const HostView host = ExportAndImport(document);
    const auto back = host.PositionedObjects().at(0);
    // To get 100 and 2880 back the import has to undo the shift for the border and the left
    // distance.
    EXPECT_EQ(std::vector<int>({back.header.x, back.header.width, back.header.height}), std::vector({100, 2880, 1440}));
    EXPECT_EQ(back.header.wrap, HostWrap::topAndBottom);
    EXPECT_EQ(back.name, "F");
    const HostView inside(back.payload);
    EXPECT_EQ(inside.Text(), "In\nside");
    EXPECT_EQ(inside.Info().head.frame_border, 20);
    EXPECT_EQ(inside.Info().head.page_color, 0x0080FFu);
    EXPECT_EQ(inside.Info().head.margins.top, 72);
}

TEST(ExportFrames, ATabAtTheRightMarginUsesTheWidthInsideTheFrame) {
    BlockBuilder text;
    // The tab has a kind but no position, so the export has to work one out from the width of the
    // frame.
    text.para.tabs = {HostTab{HostTabKind::rightMargin}};
    HostBuilder host(BlockBuilder().Object(kInlineFrame, FramePayload(text.Text("a\tb"))));
    // Without tabs in the style, the paragraph's own is the only one that the content can show.
    host.Style("Normal").paragraph.tabs = {};
    const Markup content = Export(host.Build()).Body().First("w:txbxContent");
    EXPECT_THAT(content.Values("w:tab", "w:pos"), ElementsAre("1712"));  // 2000 less two insets of 144
}

// The step meets every twentieth of a point and every transparency.
TEST(ExportFrames, LengthsAndTransparenciesReadBackExactly) {
    constexpr int kLongest = 31680, kStep = 59;
    const Bytes payload = FramePayload(BlockBuilder("x"), 0, 0x123456);
    BlockBuilder block;
    std::vector<std::array<int, 3>> sent;
    // 59 shares no factor with 20 or 256, so the remainders by both run through all their values,
    // and the 269 rounds are enough for 256 transparencies. While y climbs from 1, the width falls
    // from 31,680, so short and long lengths are both met.
    for (int twips = 1; twips <= kLongest / 2; twips += kStep) {
        // Keeps the low byte: 296 twips give a transparency of 40.
        const auto transparency = static_cast<std::uint8_t>(twips);
        sent.push_back({twips, kLongest + 1 - twips, transparency});
        block.Positioned({.kind = HostObjectKind::frame,
                          .y = twips,
                          .width = kLongest + 1 - twips,
                          .height = 500,
                          .transparency = transparency},
                         payload);
    }
    const HostView host = ExportAndImport(DocumentOf(block));
    std::vector<std::array<int, 3>> back;
    for (const auto& frame : host.PositionedObjects())
        back.push_back({frame.header.y, frame.header.width, frame.header.transparency});
    EXPECT_EQ(back, sent);
}

// Of the three objects inside the frame only the inline picture is written. The nested frame and
// the floating picture are left out, and the picture behind the outer frame is not affected.
TEST(ExportFrames, AFrameKeepsOnlyTheObjectsOfItsTextFlow) {
    BlockBuilder inside("a");
    inside.Object(kInlineFrame, FramePayload(BlockBuilder("deep")))
        .Positioned({}, ImagePayload())
        .Object({}, ImagePayload(), "kept");
    const Bytes document =
        DocumentOf(BlockBuilder().Object(kInlineFrame, FramePayload(inside)).Object({}, ImagePayload(), "after"));
    const Markup body = Export(document).Body();
    ASSERT_EQ(body.All("v:shape").size(), 1u);
    const Markup shape = body.First("v:shape");
    EXPECT_EQ(shape.Attr("style"),
              "width:100pt;height:50pt;mso-position-horizontal-relative:char;mso-position-vertical-relative:line;");
    // Joined, the two give just "f": the stroke is switched off and no fill colour is written.
    EXPECT_EQ(shape.Attr("stroked") + shape.Attr("fillcolor"), "f");
    EXPECT_EQ(shape.Content().Names().back(), "w10:anchorlock");
    EXPECT_THAT(shape.Values("wp:docPr", "name"), ElementsAre("kept"));
    EXPECT_THAT(body.Values("wp:docPr", "name"), ElementsAre("kept", "after"));
    EXPECT_EQ(ExportAndImport(document).Objects().at(0).header.kind, HostObjectKind::frame);
}

TEST(ExportFrames, ANegativeKeyAndTheAlignmentShowInTheStyle) {
    // The sign of the key carries over to z-index, where a negative number puts a VML shape behind
    // the text.
    const HostObjectHeaderEx frame{.kind = HostObjectKind::frame, .flags = HostObjectFlags::kAlignRight, .z_key = -3};
    EXPECT_THAT(Export(DocumentOf(BlockBuilder().Positioned(frame, FramePayload(BlockBuilder())))).Body(),
                HasSubstr("z-index:-251657217;mso-position-horizontal:right;"));
}

TEST(ExportFrames, TheDocumentFrameIsFittedToThePageAndDroppedOnImport) {
    const Bytes frame = FramePayload(BlockBuilder("Trial").Object({}, ImagePayload()));
    const Bytes document =
        WithDocumentFrame(BlockBuilder("a\nb"), {.x = -1, .y = 20000, .width = 30000, .height = 400}, frame);
    const Markup body = Export(document).Body();
    EXPECT_THAT(body.Values("v:shape", "id"), ElementsAre("_qn_ignore"));
    const Markup shape = body.First("v:shape");
    // The width of 30,000 twips is cut to 432 points, which are 8640 twips, while the height of
    // 400 stays as 20 points. The position is not kept: a y of 20,000 twips would be 1000 points
    // down the page.
    EXPECT_THAT(shape.Attr("style"),
                StartsWith("width:432pt;height:20pt;position:absolute;margin-left:90pt;margin-top:28.35pt;"));
    EXPECT_THAT(shape.Attr("style"), HasSubstr("mso-position-vertical-relative:page;"));
    EXPECT_EQ(shape.Content().Names().front(), "o:lock");
    EXPECT_EQ(shape.All("wp:inline").size(), 1u);
    EXPECT_TRUE(ExportAndImport(document).PositionedObjects().empty());
}

TEST(ExportFrames, ADamagedFrameFailsTheExport) {
    const Bytes sound = FramePayload(BlockBuilder("x"));
    const auto patched = [&](std::size_t offset, std::uint16_t value) {
        Bytes payload = sound;
        PatchRecord(payload, offset, value);
        return payload;
    };
    // Counted from the end, so the length of the text in front does not matter.
    const Bytes without_format = patched(sound.size() - 50, 0);
    // The code tells kinds of damage apart: 1801 in the first two bytes gives 10 and 1799 gives 1,
    // whereas damage further in and a payload of three bytes give 9.
    const std::pair<Bytes, int> cases[] = {{patched(0, 1801), 10}, {patched(0, 1799), 1}, {patched(2, 0), 9},
                                           {patched(4, 9999), 9},  {without_format, 9},   {Bytes(3), 9}};
    for (const auto& [payload, code] : cases)
        EXPECT_EQ(TryExport(DocumentOf(BlockBuilder().Object(kInlineFrame, payload))).code, code);
    EXPECT_EQ(TryExport(WithDocumentFrame(BlockBuilder(), {}, without_format)).code, 9);
}

// The tests pass both sides of a comparison through DrawingOf, so they compare drawings and not
// whole files.
Bytes FirstPreviewOf(const WrittenPackage& package) {
    return DrawingOf(BytesOfElements(package.Raw("word/media/OLEImage0001.wmf")));
}

TEST(ExportOle, AnObjectSurvivesTwoRoundTrips) {
    const Bytes metafile = MakePlaceholderMetafile(7, 8);
    const Bytes storage = CompoundFileWith({ClassStream("Equation.3"), PresentationStream(u'0', 3, metafile)});
    const Bytes document = DocumentOf(BlockBuilder().Object(kInlineOle, OlePayload(storage)));
    const WrittenPackage package = Export(document);
    EXPECT_EQ(package.Raw("word/embeddings/OLEObject0001.bin"), AsText(storage));
    EXPECT_EQ(FirstPreviewOf(package), DrawingOf(metafile));
    const Markup object = package.Body().First("w:object");
    EXPECT_THAT(object, StartsWith(R"(<w:object w:dxaOrig="2000" w:dyaOrig="1000">)"));
    EXPECT_EQ(object.First("v:shape").Attr("style"), "width:150pt;height:75pt;");
    EXPECT_EQ(package.Target(object.First("v:imagedata").Attr("r:id")), "media/OLEImage0001.wmf");
    EXPECT_EQ(package.Target(object.First("o:OLEObject").Attr("r:id")), "embeddings/OLEObject0001.bin");
    EXPECT_EQ(object.First("o:OLEObject").Attr("ProgID"), "Equation.3");

    const HostView host = ExportAndImport(document);
    EXPECT_EQ(host.Objects().at(0).header.kind, HostObjectKind::ole);
    // The second export starts from the document that the import made, so the preview checked
    // below has been through the import.
    const WrittenPackage again = Export(host.Raw());
    EXPECT_EQ(again.Body().All("o:OLEObject").size(), 1u);
    EXPECT_EQ(FirstPreviewOf(again), DrawingOf(metafile));
}

TEST(ExportOle, ThePreviewIsAMetafileElseABitmapElseABox) {
    const Bytes metafile = MakePlaceholderMetafile(7, 8);
    // Ten longs make the header of 40 bytes, for one pixel of 24 bits; planes and bit count share
    // a long. The last long is the pixel, blue first, with one byte that pads the row to four.
    const Bytes dib = Longs({40, 1, 1, 1 | 24 << 16, 0, 0, 3780, 3780, 0, 0, 0x0000FF});
    // The object's size in hundredths of a millimetre: 2000 * 2540 / 1440 is 3528 when rounded.
    // The scale of 150 percent does not count here.
    const Bytes box = MakePlaceholderMetafile(3528, 1764);
    // Formats 3 and 8 are CF_METAFILEPICT and CF_DIB of the Windows clipboard. A metafile wins
    // even if the bitmap's stream comes first, but the one made with a further 4 is passed over
    // for the bitmap. An empty stream and no stream at all both lead to the box.
    const std::pair<std::vector<OleStream>, Bytes> cases[] = {
        {{PresentationStream(u'0', 8, dib), PresentationStream(u'1', 3, metafile)}, metafile},
        {{PresentationStream(u'0', 3, metafile, 4), PresentationStream(u'1', 8, dib)}, DibToMetafile(dib).value()},
        {{PresentationStream(u'0', 3, {})}, box},
        {{}, box}};
    for (const auto& [streams, preview] : cases) {
        const Bytes document = DocumentOf(BlockBuilder().Object(kInlineOle, OlePayload(CompoundFileWith(streams))));
        EXPECT_EQ(FirstPreviewOf(Export(document)), DrawingOf(preview));
    }
}

TEST(ExportOle, LaterObjectsShareTheShapeTypeAndEachIsJudgedAlone) {
    const Bytes payload = OlePayload(CompoundFileWith());
    BlockBuilder block;
    // The 100 bytes are no usable OLE payload. That object becomes a box with a message, and the
    // two behind it must still come out as objects.
    block.Object(kInlineOle, Bytes(100)).Object(kInlineOle, payload).Text("\n");
    block.Positioned({.kind = HostObjectKind::ole, .wrap = HostWrap::square, .width = 900, .height = 900}, payload);
    const WrittenPackage package = Export(DocumentOf(block));
    const Markup body = package.Body();
    EXPECT_EQ(body.First("v:shape").Attr("fillcolor"), "#CCCCCC");
    EXPECT_EQ(body.Text(), "Problem with OLE-object");
    // The shape type is defined once for both sound objects, so the w:pict of the floating one
    // holds only its shape and the object.
    EXPECT_THAT(body.Values("v:shapetype", "id"), ElementsAre("_x0000_t75"));
    EXPECT_THAT(body.All("w:pict").at(1).Content().Names(), ElementsAre("v:shape", "o:OLEObject"));
    EXPECT_THAT(body.All("v:shape").at(2).Attr("style"), HasSubstr("z-index:1000001;"));
    EXPECT_TRUE(package.Has("word/embeddings/OLEObject0002.bin"));
    EXPECT_EQ(ExportAndImport(DocumentOf(block)).PositionedObjects().at(0).header.kind, HostObjectKind::ole);
}

// Only what the storage cached is lost: the next import makes the box a picture.
TEST(ExportOle, AStorageThatCannotBeOpenedIsKeptAsItCame) {
    const Bytes box = MakePlaceholderMetafile(3528, 1764);
    std::vector<Bytes> storages = DamagedCompoundFiles();
    // Not even the signature at the start of a compound file is there.
    storages.push_back(Bytes(600));
    for (const Bytes& storage : storages) {
        // The text on both sides and the picture behind show that the rest of the paragraph is not
        // touched.
        const Bytes document =
            DocumentOf(BlockBuilder("a").Object(kInlineOle, OlePayload(storage)).Text("b").Object({}, ImagePayload()));
        const WrittenPackage package = Export(document);
        EXPECT_EQ(package.Raw("word/embeddings/OLEObject0001.bin"), AsText(storage));
        EXPECT_EQ(FirstPreviewOf(package), DrawingOf(box));
        const Markup body = package.Body();
        EXPECT_EQ(body.First("o:OLEObject").Attr("ProgID"), "");
        EXPECT_EQ(body.Text(), "ab");
        EXPECT_EQ(body.All("wp:inline").size(), 1u);
        EXPECT_EQ(ExportAndImport(document).Objects().at(0).header.kind, HostObjectKind::picture);
    }
}

TEST(ExportOle, AnImportedStorageWithAGifPreviewIsNeverRewritten) {
    const Bytes storage = CompoundFileWith({ClassStream("A.1")});
    const HostView host =
        Import(Docx("<w:p><w:r><w:object><v:shape id='s' type='#_x0000_t75' "
                    "style='width:72pt;height:36pt'><v:imagedata r:id='gif'/></v:shape>"
                    "<o:OLEObject Type='Embed' ShapeID='s' DrawAspect='Content' r:id='ole'/></w:object></w:r></w:p>")
                   .Related("gif", RelationshipType::image, "a.gif", ContentKind::gif, "GIF89a")
                   .Related("ole", RelationshipType::oleObject, "a.bin", ContentKind::oleObject, AsText(storage)));
    const auto object = host.Objects().at(0);
    EXPECT_EQ(object.header.kind, HostObjectKind::ole);
    EXPECT_EQ(object.header.flags, 0x4000);
    // The import has cached the box that stands for the object, 72 by 36 points, as the export would show it.
    const Bytes stored = Join({}, object.payload.Sub(42, object.payload.size() - 58));
    // In the payload 42 bytes stand before the storage and 16 after it, hence the 58 above. 72
    // points are 2540 hundredths of a millimetre.
    EXPECT_EQ(DrawingOf(platform::InspectOleObject(stored).value().metafile),
              DrawingOf(MakePlaceholderMetafile(2540, 1270)));
    EXPECT_EQ(object.payload.Read<std::uint32_t>(0), stored.size() + 42);
    EXPECT_EQ(object.payload.Read<std::uint32_t>(24), 1u);
    EXPECT_EQ(Export(host.Raw()).Raw("word/embeddings/OLEObject0001.bin"), AsText(stored));

    // Damaged in place: the directory's first sector now lies beyond the end.
    Bytes damaged = host.Raw();
    const auto at = std::ranges::search(damaged, stored).begin();
    PatchRecord(damaged, at - damaged.begin() + 48, std::uint32_t{0x7F});
    // The iterator points into damaged, so the expected bytes are the patched ones: a storage that
    // no longer opens is passed on as it stands.
    EXPECT_EQ(Export(damaged).Raw("word/embeddings/OLEObject0001.bin"), AsText(Bytes(at, at + stored.size())));
}

}  // namespace
}  // namespace qn::test
