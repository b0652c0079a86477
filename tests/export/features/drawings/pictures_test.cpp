/*
 * Exports pictures, links, charts and barcodes of the host and checks the drawings, relationships
 * and media parts in the package. The tests build objects from a header and a payload, export the
 * document and read the package as markup or as raw members; several also import it and compare
 * the result with what was sent. Drawing ids, part numbers and relationships are counted
 * separately, which is why one picture can show different numbers in each. Host lengths are twips
 * and are written as EMU, 635 to a twip.
 */
#include "base/global_mem.h"
#include "base/vocabulary/names.h"
#include "export/features/drawings/object_payloads.h"
#include "hostdoc/objects/picture.h"
#include "support/temporary_file.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using Flags = HostObjectFlags;

constexpr HostObjectHeader kPicture{.width = 1440, .height = 720};

// The payload of a picture that has no image, only the name of a file, in bytes and if wanted in
// UTF-16 as well.
Bytes LinkPayload(std::string_view narrow, std::u16string_view wide = u"") {
    const HostPictureRecord record{.link_length = static_cast<std::int16_t>(narrow.size())};
    const Bytes payload = Join(Join({}, BytesOf(record)), BytesOfElements(narrow));
    if (wide.empty()) return payload;
    // The size of the wide name is in bytes and counts two more than its characters take: six
    // characters give 2 * 6 + 2 = 14. The zeros that follow supply these two.
    return Join(Join(Join(Join(payload, Bytes(2)), Longs({1, 2 * std::ssize(wide) + 2, 0})), BytesOfElements(wide)),
                Bytes(14));
}

// The four longs take 16 bytes, which is also the offset of the data given in the second; the
// third is the size of the data. The picture that stands for the control comes last.
Bytes ControlPayload(std::string_view data, std::int64_t version = 100) {
    return Join(Join(Longs({version, 16, std::ssize(data), 0}), BytesOfElements(data)), ImagePayload());
}

TEST(ExportPictures, AnInlinePictureIsScaledAndComesBackWithoutAName) {
    const Bytes document = DocumentOf(BlockBuilder().Object(
        {.scale_x = 50, .scale_y = 100, .width = 1440, .height = 720}, ImagePayload("JPEG", "jfif")));
    const WrittenPackage package = Export(document);
    const Markup body = package.Body();
    EXPECT_EQ(package.Raw("word/media/image0001.jpg"), "jfif");
    EXPECT_EQ(package.Target(body.First("a:blip").Attr("r:embed")), "media/image0001.jpg");
    // 1440 at 50 percent and 720 at 100 percent are both 720 twips, and 720 * 635 is 457200.
    EXPECT_EQ(body.First("wp:extent"), R"(<wp:extent cx="457200" cy="457200"/>)");
    // A picture without a name gets the bare prefix for one. The import takes it off, which leaves
    // the name empty again.
    EXPECT_EQ(body.First("wp:docPr"), R"(<wp:docPr id="1" name="_qn_id_1_"/>)");
    EXPECT_EQ(body.First("pic:cNvPr").Attr("name"), "Image 1");

    const HostView host = ExportAndImport(document);
    const auto picture = host.Objects().at(0);
    EXPECT_EQ(picture.header.width, 720);
    EXPECT_EQ(picture.header.height, 720);
    EXPECT_EQ(picture.name, "");
}

TEST(ExportPictures, ObjectsThatAreLeftOutMoveNoOther) {
    BlockBuilder block("a");
    block.Object(kPicture, ImagePayload("pct")).Text("b\n").Object({.kind = HostObjectKind{0x8002}}, {}).Text("c\n");
    const Markup body = Export(DocumentOf(block.Object(kPicture, ImagePayload()))).Body();
    // The two objects that are left out still use up ids 1 and 2.
    EXPECT_THAT(body.Values("wp:docPr", "id"), ElementsAre("3"));
    EXPECT_THAT(body.All("w:p").at(2).Values("wp:docPr", "id"), ElementsAre("3"));
}

// The package reads the runs around an object that is left out as one, so they are written as one.
TEST(ExportPictures, ObjectsThatAreLeftOutDoNotSplitTheTextAroundThem) {
    BlockBuilder block("a");
    block.Object(kPicture, ImagePayload("pct")).Text("b").Object({.kind = HostObjectKind{0x8002}}, {}).Text("c");
    const Markup body = Export(DocumentOf(block.Object(kPicture, ImagePayload()).Text("d"))).Body();
    EXPECT_THAT(body.First("w:p").Content().Names(), ElementsAre("w:pPr", "w:r", "w:r", "w:r"));
    EXPECT_THAT(body.All("w:t"),
                ElementsAre(R"(<w:t xml:space="preserve">abc</w:t>)", R"(<w:t xml:space="preserve">d</w:t>)"));
    EXPECT_THAT(body.Values("wp:docPr", "id"), ElementsAre("3"));
}

TEST(ExportPictures, EachBlockShowsItsOwnInlinePictures) {
    BlockBuilder builder;
    HostTextBlock first = builder.Object(kPicture, ImagePayload(), "one").Text("\n");
    // If entries were counted across blocks, this extra one would be taken for the picture of the
    // second block, and "one" would show twice.
    first.objects.push_back(first.objects.front());  // has no character
    const BlockBuilder second = BlockBuilder("a").Object(kPicture, ImagePayload(), "two");
    const WrittenPackage package = Export(HostBuilder(first).Block(second).Build());
    EXPECT_THAT(package.Body().Values("wp:docPr", "name"), ElementsAre("one", "two"));
    EXPECT_FALSE(package.Has("word/media/image0003.png"));
}

TEST(ExportPictures, NamesAreMadeUniqueAndComeBack) {
    BlockBuilder block;
    // A prefix with a running number goes to the second Logo, to the third, which is the same once
    // its control character is dropped, and to names that begin like the exporter's own. The
    // import takes off one prefix only, so "_qn_id_1_x" comes back whole.
    for (const char* name : {"Logo", "Logo", "Lo\x02go", "_qn_ignore", "_qn_id_1_x"})
        block.Object(kPicture, ImagePayload(), name);
    EXPECT_THAT(Export(DocumentOf(block)).Body().Values("wp:docPr", "name"),
                ElementsAre("Logo", "_qn_id_1_Logo", "_qn_id_2_Logo", "_qn_id_3__qn_ignore", "_qn_id_4__qn_id_1_x"));
    const HostView host = ExportAndImport(DocumentOf(block));
    std::vector<std::string> names;
    for (const auto& object : host.Objects()) names.push_back(object.name);
    EXPECT_THAT(names, ElementsAre("Logo", "Logo", "Logo", "_qn_ignore", "_qn_id_1_x"));
}

TEST(ExportPictures, APictureWithoutDataIsABoxOfItsSize) {
    Bytes empty_range = ImagePayload();
    // Moves the start of the image by 6, from 26 to 32, which is where the payload ends, so
    // nothing of "pixels" is left.
    PatchRecord(empty_range, 18, I16(6));
    for (const Bytes& payload :
         {Bytes(), ImagePayload("png", ""), empty_range, LinkPayload("Unknown Format"), LinkPayload("\x01")}) {
        const WrittenPackage package = Export(DocumentOf(BlockBuilder().Object(kPicture, payload)));
        EXPECT_EQ(package.Raw("word/media/image0001.wmf"), AsText(MakePlaceholderMetafile(2540, 1270)));
    }
}

// Its box would draw nothing, and the import drops a drawing of no area.
TEST(ExportPictures, APictureWithoutDataOrSizeIsLeftOut) {
    // In the last case 40 twips at 1 percent are 0.4, which leaves no width.
    const struct {
        std::uint16_t width, height, scale;
    } sizes[] = {{0, 720, 0}, {1440, 0, 0}, {40, 720, 1}};
    for (const auto& [width, height, scale] : sizes) {
        for (const Bytes& payload : {Bytes(), LinkPayload("Unknown Format")}) {
            BlockBuilder block;
            block.Object({.scale_x = scale, .width = width, .height = height}, payload)
                .Positioned({.width = width, .height = height, .scale_x = scale}, payload)
                .Object(kPicture, ImagePayload());
            const WrittenPackage package = Export(DocumentOf(block));
            // Unlike a picture of the type "pct", these use up no id, so the picture behind them
            // gets 1.
            EXPECT_THAT(package.Body().Values("wp:docPr", "id"), ElementsAre("1"));
            EXPECT_FALSE(package.Has("word/media/image0002.png"));
        }
    }
}

TEST(ExportPictures, PicturesOfTheSameBytesShareTheirPart) {
    const Bytes logo = ImagePayload("png", "logo");
    BlockBuilder block;
    // Bytes and type both count: "logo" as jpg gets a part apart from "logo" as png. The size does
    // not: the floating picture of 9 by 9 shares the first part.
    block.Object(kPicture, logo)
        .Object(kPicture, ImagePayload("png", "logo2"))
        .Object(kPicture, ImagePayload("jpg", "logo"));
    block.Object({.kind = HostObjectKind::frame, .width = 2000, .height = 1000},
                 FramePayload(BlockBuilder().Object(kPicture, logo)));
    // No data and an unusable link both end in a box, and boxes of one size have the same bytes,
    // so they share a part too.
    block.Object(kPicture, {})
        .Object(kPicture, LinkPayload("Unknown Format"))
        .Positioned({.width = 9, .height = 9}, logo);
    const WrittenPackage package = Export(
        HostBuilder(block).Story(HeaderFooterKind::defaultHeader, BlockBuilder().Object(kPicture, logo)).Build());

    std::vector<std::string> media;
    std::ranges::copy_if(package.Members(), std::back_inserter(media),
                         [](const std::string& name) { return name.starts_with("word/media/"); });
    EXPECT_THAT(media, ElementsAre("word/media/image0001.png", "word/media/image0002.png", "word/media/image0003.jpg",
                                   "word/media/image0004.wmf"));
    std::vector<std::string> targets;
    for (const std::string& id : package.Body().Values("a:blip", "r:embed")) targets.push_back(package.Target(id));
    // The floating picture was added last but comes first, because it is written at the head of
    // its paragraph.
    EXPECT_THAT(targets,
                ElementsAre("media/image0001.png", "media/image0001.png", "media/image0002.png", "media/image0003.jpg",
                            "media/image0001.png", "media/image0004.wmf", "media/image0004.wmf"));
    // Relationship ids hold only within one part, so this one is looked up among those of the
    // header.
    const std::string in_header = package.Xml("word/header0001.xml").First("a:blip").Attr("r:embed");
    EXPECT_EQ(package.Target(in_header, "header0001.xml"), "media/image0001.png");
}

// Occurrences of `text` in `markup`.
std::size_t CountOf(std::string_view markup, std::string_view text) {
    std::size_t count = 0;
    // The search goes on one character behind each hit, so overlapping hits would count as well;
    // the texts sought here cannot overlap themselves.
    for (std::size_t at = markup.find(text); at != std::string_view::npos; at = markup.find(text, at + 1)) ++count;
    return count;
}

// A part for each use would be more members than a ZIP without ZIP64 can hold.
TEST(ExportPictures, APictureUsedTensOfThousandsOfTimesIsWrittenOnce) {
    constexpr std::size_t kUses = 65'530;
    BlockBuilder block;
    for (std::size_t use = 0; use < kUses; ++use) block.Object(kPicture, ImagePayload());
    const WrittenPackage package = Export(DocumentOf(block));
    EXPECT_EQ(std::ranges::count_if(package.Members(),
                                    [](const std::string& name) { return name.starts_with("word/media/"); }),
              1);
    EXPECT_EQ(CountOf(package.Raw("word/document.xml"), "<a:blip r:embed="), kUses);
    // Each use keeps a relationship of its own, and all of them lead to the one part.
    EXPECT_EQ(CountOf(package.Raw("word/_rels/document.xml.rels"), R"(Target="media/image0001.png")"), kUses);
}

TEST(ExportPictures, MorePicturesThanAPackageCanHoldFailBeforeAnythingIsWritten) {
    // A ZIP without ZIP64 counts its members in 16 bits, so this many pictures leave no room for
    // the document itself. Each has its number as content, since equal ones would share a part.
    constexpr std::uint32_t kPictures = 65'535;
    BlockBuilder halves[2];
    for (std::uint32_t n = 0; n < kPictures; ++n)
        halves[n % 2].Object(kPicture, ImagePayload("png", std::to_string(n)));
    const CGlobalMem input = CGlobalMem::CopyOf(HostBuilder(halves[0]).Block(halves[1]).Build());
    // The file has content from the start, so that even a write that was broken off would show.
    const TemporaryFile file(BytesOfElements(std::string_view("kept")));
    EXPECT_EQ(QN_Export(input.Handle(), file.Handle(), nullptr, nullptr, nullptr), QN_ERROR_UNWRITABLE);
    EXPECT_EQ(AsText(file.Content()), "kept");
}

TEST(ExportPictures, LinksArePassedOn) {
    // A plain name stays relative, while a full path becomes a file URI with %20 for the blank.
    // The narrow name is read as Windows-1252, where 80 is the euro sign and FF is ÿ. A wide name
    // takes the place of the narrow one, and U+FFFF, which XML does not allow, is dropped.
    const struct {
        Bytes payload;
        std::string target, path, file;
    } cases[] = {{LinkPayload("logo.png"), "logo.png", "logo.png", "logo.png"},
                 {LinkPayload("C:\\a b\\\x80\xFF.png"), "file:///C:\\a%20b\\€ÿ.png", "C:\\a b\\€ÿ.png", "€ÿ.png"},
                 {LinkPayload("??.png", u"Ω\uFFFF.png"), "Ω.png", "Ω.png", "Ω.png"}};
    for (const auto& [payload, target, path, file] : cases) {
        const WrittenPackage package = Export(DocumentOf(BlockBuilder().Object(kPicture, payload)));
        EXPECT_EQ(package.Target(package.Body().First("a:blip").Attr("r:link")), target);
        EXPECT_THAT(package.Raw("word/_rels/document.xml.rels"), testing::HasSubstr(R"(TargetMode="External")"));
        EXPECT_EQ(package.Body().First("wp:docPr").Attr("descr"), path);
        EXPECT_EQ(package.Body().First("pic:cNvPr").Attr("name"), file);
    }
}

TEST(ExportPictures, AFloatingPictureComesBackAsItWas) {
    // The distances are left, top, right and bottom: 100, 20, 30 and 40 twips become 63500, 12700,
    // 19050 and 25400 EMU.
    const HostObjectHeaderEx picture{.wrap = HostWrap::square,
                                     .x = 1000,
                                     .y = 300,
                                     .width = 2000,
                                     .height = 1000,
                                     .flags = Flags::kNoMove | Flags::kNoResize,
                                     .distances = {100, 20, 30, 40}};
    const Bytes document = DocumentOf(BlockBuilder("a\n").Positioned(picture, ImagePayload(), "P").Text("b"));
    const Markup anchor = Export(document).Body().All("w:p").at(1).First("wp:anchor");
    EXPECT_THAT(anchor, testing::StartsWith(R"(<wp:anchor distT="12700" distB="25400" distL="63500" distR="19050" )"
                                            R"(simplePos="0" relativeHeight="1000000" behindDoc="0" locked="1" )"
                                            R"(layoutInCell="1" allowOverlap="1" hidden="false">)"));
    // The host's x leaves out the distance on the left, so the offset is 1000 + 100 = 1100 twips,
    // or 698500 EMU. The import has to take the 100 off again.
    EXPECT_EQ(anchor.First("wp:posOffset").Content(), "698500");

    const HostView host = ExportAndImport(document);
    const auto back = host.PositionedObjects().at(0);
    const auto geometry = [](const HostObjectHeaderEx& header) {
        const auto& around = header.distances;
        return std::vector<int>{header.x,    header.y,   header.width, header.height, header.flags,
                                around.left, around.top, around.right, around.bottom};
    };
    EXPECT_EQ(geometry(back.header), geometry(picture));
    EXPECT_EQ(back.header.wrap, HostWrap::square);
    EXPECT_EQ(back.name, "P");
    EXPECT_EQ(back.payload.From(26).Chars(), "pixels");
}

TEST(ExportPictures, ExtremeValuesStayWithinTheSchema) {
    const HostObjectHeaderEx picture{
        .x = INT32_MAX, .y = INT32_MIN, .width = 4'000'000, .height = -5, .distances = {9, -9, 0, 0}};
    const Markup body = Export(DocumentOf(BlockBuilder().Positioned(picture, ImagePayload()))).Body();
    EXPECT_EQ(body.First("wp:anchor").Attr("distT"), "0");
    // 4,000,000 * 635 does not fit a signed 32-bit number and must still be written in full. The
    // negative height becomes 0.
    EXPECT_EQ(body.First("wp:extent"), R"(<wp:extent cx="2540000000" cy="0"/>)");
    // The schema makes an offset a 32-bit integer, so both values stop at the ends of that range.
    EXPECT_THAT(body.All("wp:posOffset"),
                ElementsAre("<wp:posOffset>2147483647</wp:posOffset>", "<wp:posOffset>-2147483648</wp:posOffset>"));
}

TEST(ExportPictures, HostKeysGiveTheStackingOrder) {
    const auto keyed = [](std::initializer_list<int> keys) {
        BlockBuilder block;
        // Every object has the flag to lie behind the text, so the checks below show where the
        // flag counts and where the key does.
        for (const int key : keys) block.Positioned({.flags = Flags::kBehindText, .z_key = key}, ImagePayload());
        return block;
    };
    const WrittenPackage package = Export(HostBuilder(keyed({0, 5, -2, 3, 0, -7}))
                                              .Story(HeaderFooterKind::defaultHeader, keyed({-1, 9}))
                                              .Story(HeaderFooterKind::defaultFooter, keyed({1}))
                                              .Build());
    // Positive keys are ranked first and negative ones after them, each group rising: 3, 5, -7,
    // -2. Each rank is 1024 above the one before, and a key of 0 gives a height of 0.
    EXPECT_THAT(package.Body().Values("wp:anchor", "relativeHeight"),
                ElementsAre("0", "251660287", "251662335", "251659263", "0", "251661311"));
    // Once there are keys the flag no longer counts: the negative ones lie behind the text, and
    // those of 0 in front.
    EXPECT_THAT(package.Body().Values("wp:anchor", "behindDoc"), ElementsAre("0", "0", "1", "0", "0", "1"));
    // The header has ranks apart from the body's, again with the positive key 9 before -1, and the
    // footer goes on from there.
    EXPECT_THAT(package.Xml("word/header0001.xml").Values("wp:anchor", "relativeHeight"),
                ElementsAre("251660288", "251659264"));
    const Markup footer = package.Xml("word/footer0001.xml");
    EXPECT_THAT(footer.Values("wp:anchor", "relativeHeight"), ElementsAre("251661312"));
    EXPECT_EQ(package.Target(footer.First("a:blip").Attr("r:embed"), "footer0001.xml"), "media/image0001.png");

    // Without keys the heights follow the order in the list, and the flag decides again.
    const Markup unkeyed = Export(DocumentOf(keyed({0, 0}))).Body();
    EXPECT_THAT(unkeyed.Values("wp:anchor", "relativeHeight"), ElementsAre("1000000", "1000001"));
    EXPECT_THAT(unkeyed.Values("wp:anchor", "behindDoc"), ElementsAre("1", "1"));
}

TEST(ExportPictures, AFloatingObjectStaysInItsBlockWhateverItsAnchor) {
    BlockBuilder builder;
    for (const char* name : {"beyond", "inside", "start"}) builder.Positioned({}, ImagePayload(), name);
    HostTextBlock first = builder.Text("one\ntwo\n");
    // The block has 8 characters, so 9 lies beyond it, while 6 is inside "two".
    first.positioned_objects[0].header.anchor = 9;
    first.positioned_objects[1].header.anchor = 6;
    const BlockBuilder second = BlockBuilder().Positioned({}, ImagePayload(), "next").Text("three");

    std::vector<std::vector<std::string>> names;
    for (const Markup& paragraph : Export(HostBuilder(first).Block(second).Build()).Body().All("w:p"))
        names.push_back(paragraph.Values("wp:docPr", "name"));
    // "beyond" stays in the last paragraph of its own block and does not slip into the next.
    // Within the paragraph the anchors give the order, not the list, where it came first.
    EXPECT_THAT(names, ElementsAre(ElementsAre("start"), ElementsAre("inside", "beyond"), ElementsAre("next")));
}

TEST(ExportPictures, ChartsAndBarcodesCarryTheirData) {
    BlockBuilder block;
    block.Object({.kind = HostObjectKind::chart, .width = 9, .height = 9}, ControlPayload("not <xml"));
    block.Object({.kind = HostObjectKind::barcode, .width = 9, .height = 9}, ControlPayload("code", 101));
    // Without data there is nothing to carry, so this barcode is written as a plain picture.
    block.Object({.kind = HostObjectKind::barcode}, ControlPayload(""));
    const WrittenPackage package = Export(DocumentOf(block));
    EXPECT_EQ(package.Raw("customXML/chart0001.xml"), "not <xml");
    // Charts and barcodes share one count, and pictures have another.
    for (const std::string name : {"chart0001", "barcode0002", "image0001"})
        EXPECT_EQ(package.Raw("word/media/" + name + ".png"), "pixels");
    const Markup body = package.Body();
    EXPECT_THAT(body.Values("qn19:NetControl", "qn19:val"), ElementsAre("chart", "barcode"));
    EXPECT_THAT(body.Values("qn19:NetControl", "qn19:version"), ElementsAre("", "101"));
    EXPECT_EQ(package.Target(body.First("qn19:NetControl").Attr("r:id")), "/customXML/chart0001.xml");

    const HostView host = ExportAndImport(DocumentOf(block));
    EXPECT_EQ(host.Objects().at(0).header.kind, HostObjectKind::chart);
    // These 24 bytes are the 16 of the four longs and the 8 of "not <xml".
    EXPECT_EQ(host.Objects().at(0).payload.Sub(0, 24).Chars(), AsText(ControlPayload("not <xml")).substr(0, 24));
    EXPECT_EQ(host.Objects().at(1).header.kind, HostObjectKind::picture);  // of an unknown version
}

TEST(ExportPictures, NoOffsetLeadsOutOfItsPayload) {
    // The sound picture payload has 32 bytes, 26 and the six of "pixels", so a length of 33 is one
    // too many. At 18, a 7 moves the start of the image to 33 and -27 moves it to -1. In the chart
    // 4 and 8 hold the offset and size of its data, and its picture begins at 17, behind 16 bytes
    // of longs and the "x".
    const struct {
        HostObjectKind kind;
        std::size_t offset;
        std::int16_t value;
    } cases[] = {{HostObjectKind::picture, 4, 33},   {HostObjectKind::picture, 16, 9}, {HostObjectKind::picture, 18, 7},
                 {HostObjectKind::picture, 18, -27}, {HostObjectKind::chart, 4, 999},  {HostObjectKind::chart, 8, 999},
                 {HostObjectKind::chart, 17 + 4, 33}};
    for (const auto& [kind, offset, value] : cases) {
        Bytes payload = kind == HostObjectKind::chart ? ControlPayload("x") : ImagePayload();
        PatchRecord(payload, offset, value);
        EXPECT_EQ(TryExport(DocumentOf(BlockBuilder().Object({.kind = kind}, payload))).code, 9) << offset;
    }
}

}  // namespace
}  // namespace qn::test
