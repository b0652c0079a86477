/*
 * Imports anchored pictures and checks where the host puts them: offsets, wrap, distances to the
 * text, stacking key and anchor. Distances in the markup are in EMU, 635 to one unit of the host.
 * The x and y of a header include the distance to the text, so Box is used where the frame itself
 * is meant. Across the page, offsets count from where the text starts, so one given from the page
 * loses the left margin or, in a cell, the start of the cell's text.
 */
#include <vector>

#include "import/features/drawings/drawing_markup.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

template <class Projection>
std::vector<int> OfEach(const StoryView& story, Projection projection) {
    std::vector<int> values;
    for (const auto& object : story.PositionedObjects()) values.push_back(projection(object.header));
    return values;
}

int TopOf(const HostObjectHeaderEx& header) {
    return Box(header)[1];
}

int KeyOf(const HostObjectHeaderEx& header) {
    return header.z_key;
}

TEST(FloatingPicture, IsWrittenAtTheStartOfItsParagraph) {
    const std::string anchor = Anchor(Position("V", "paragraph", "1440") + "<wp:wrapSquare distB='63500'/>" +
                                          "<wp:docPr id='1' name='Logo'/>" + Picture(),
                                      "distL='914400' distT='6350'");
    const HostView host = Import(WithImage(Paragraph("one") + InParagraph(TextRun("two") + anchor + TextRun("more"))));
    EXPECT_EQ(host.Text(), "one\ntwomore\n");
    const auto object = host.PositionedObjects().at(0);
    EXPECT_EQ(object.header.kind, HostObjectKind::picture);
    EXPECT_EQ(object.header.wrap, HostWrap::square);
    // Positions count from 1, so 5 is the "t" of "two". The anchor stands behind that word but is
    // moved to the start of its paragraph.
    EXPECT_EQ(object.header.anchor, 5);
    // The left distance of 914400 is 1440 units and the frame is at 0, so x is 0 - 1440. In the
    // same way y is 1440 - 10.
    EXPECT_EQ(object.header.x, -1440);
    EXPECT_EQ(object.header.y, 1430);
    EXPECT_EQ(Box(object.header), (Four{0, 1440, 2000, 1000}));
    // Left, top, right, bottom. The bottom one comes from the wrap element and two come from the
    // anchor. The right one is given nowhere and gets the default of 180.
    EXPECT_EQ(Sides(object.header.distances), (Four{1440, 10, 180, 100}));
    EXPECT_EQ(object.header.scale_x, 100);
    EXPECT_EQ(object.header.transparency, 0);
    EXPECT_EQ(object.name, "Logo");
    EXPECT_EQ(TypeOf(object.payload), "png");
    EXPECT_EQ(DataOf(object.payload), kPng);
}

TEST(FloatingPicture, EachWrapReadsItsOwnDistances) {
    const struct {
        std::string element;
        HostWrap wrap;
        Four distances;
    } cases[] = {
        {"wrapNone", HostWrap::none, {180, 0, 180, 0}},
        {"wrapSquare", HostWrap::square, {1, 2, 3, 32767}},
        {"wrapTight", HostWrap::square, {1, 0, 3, 0}},
        {"wrapThrough", HostWrap::square, {1, 0, 3, 0}},
        {"wrapTopAndBottom", HostWrap::topAndBottom, {180, 2, 180, 32767}},
    };
    for (const auto& [element, wrap, distances] : cases) {
        // 318 is slightly more than half of 635 and so rounds up to 1. The bottom distance is far
        // too large and is held at 32767.
        const auto header = OnlyPositioned(
            Anchor("<wp:" + element + " distL='318' distT='1270' distR='1905' distB='4294967295'/>" + Picture()));
        EXPECT_EQ(header.wrap, wrap) << element;
        EXPECT_EQ(Sides(header.distances), distances) << element;
    }
}

struct Placement {
    std::string from, where;
    int x = 0;
    int flags = 0;
};

TEST(Placement, AcrossThePage) {
    const Placement cases[] = {
        {"margin", "500", 500},     {"margin", "center", 3500},    {"margin", "right", 6820},
        {"rightMargin", "0", 6820}, {"rightMargin", "left", 0},    {"outsideMargin", "0", 6820},
        {"page", "500", -1300},     {"page", "inside", -1800},     {"page", "center", 3320},
        {"page", "right", 8260},    {"unheardOf", "500", -1300},   {"column", "-100", -100},
        {"column", "left", 300, 2}, {"column", "center", 3300, 8}, {"column", "right", 6800, 4},
        {"character", "500", 300},
    };
    for (const auto& [from, where, x, flags] : cases) {
        const HostView host = Import(WithImage(InParagraph("<w:pPr><w:ind w:left='300' w:right='200'/></w:pPr>" +
                                                           Anchor(Position("H", from, where) + Picture())) +
                                               "<w:sectPr><w:pgMar w:left='1800' w:right='1440'/></w:sectPr>"));
        const HostObjectHeaderEx header = host.PositionedObjects().at(0).header;
        // The default left distance of 180 is part of x.
        EXPECT_EQ(header.x, x - 180) << from << ' ' << where;
        EXPECT_EQ(header.flags, flags) << from << ' ' << where;
    }
}

// The second cell of a row: it starts at 3000, is 4000 wide, and has margins of 100 and no borders.
HostObjectHeaderEx InCell(const std::string& paragraphs) {
    const std::string table =
        "<w:tbl><w:tblPr><w:tblInd w:w='100' w:type='dxa'/><w:tblLayout w:type='fixed'/><w:tblCellMar>"
        "<w:top w:w='100' w:type='dxa'/><w:left w:w='100' w:type='dxa'/><w:right w:w='100' w:type='dxa'/>"
        "</w:tblCellMar></w:tblPr><w:tblGrid><w:gridCol w:w='3000'/><w:gridCol w:w='4000'/></w:tblGrid><w:tr>"
        "<w:tc><w:tcPr><w:tcW w:w='3000' w:type='dxa'/></w:tcPr><w:p/></w:tc>"
        "<w:tc><w:tcPr><w:tcW w:w='4000' w:type='dxa'/></w:tcPr>" +
        paragraphs + "</w:tc></w:tr></w:tbl><w:p/>";
    const HostView host = Import(WithImage(table));
    // The figures of the tests rest on this edge, so it is checked first.
    EXPECT_EQ(host.Rows().at(0).at(1).left, 3000);
    return host.PositionedObjects().at(0).header;
}

TEST(Placement, InACell) {
    const auto x_of = [](const Placement& placement, const std::string& attributes, const std::string& wrap = "") {
        const auto header =
            InCell(InParagraph(Anchor(Position("H", placement.from, placement.where) + wrap + Picture(), attributes)));
        EXPECT_EQ(header.flags, placement.flags) << placement.from << ' ' << placement.where;
        return Box(header)[0];
    };
    const Placement in_cell[] = {
        {"margin", "500", 500},  {"margin", "center", 900}, {"margin", "right", 1620},
        {"page", "500", 400},    {"page", "left", -1540},   {"page", "center", 900},
        {"page", "right", 1720}, {"column", "3000", 3000},  {"column", "right", 1800, 4},
    };
    for (const Placement& placement : in_cell) {
        EXPECT_EQ(x_of(placement, "layoutInCell='1'"), placement.x) << placement.from << ' ' << placement.where;
    }
    // A wrapped frame is kept within the cell, whose right edge is 3900 from the start of its
    // text: 3900 - 2000 = 1900. On the left it stops at the cell's edge, -100.
    EXPECT_EQ(x_of({"column", "3000"}, "layoutInCell='1'", "<wp:wrapSquare/>"), 1900);
    EXPECT_EQ(x_of({"page", "left"}, "layoutInCell='1'", "<wp:wrapSquare/>"), -100);
    // Outside the layout of the cell the offset counts from the page's margin, while the cell's
    // text starts at 3000 + 100.
    EXPECT_EQ(x_of({"margin", "500"}, "layoutInCell='0'"), 500 - 3100);
}

TEST(Placement, OnlyTheFirstParagraphOfACellMeasuresFromItsTop) {
    const auto paragraph = [](const std::string& from) {
        return InParagraph(TextRun("a") + Anchor(Position("V", from, "300") + Picture(), "layoutInCell='1'"));
    };
    EXPECT_EQ(TopOf(InCell(paragraph("margin"))), 300);
    // From the edge of the cell, so its top margin of 100 is taken off.
    EXPECT_EQ(TopOf(InCell(paragraph("page"))), 200);
    EXPECT_EQ(TopOf(InCell("<w:p/>" + paragraph("margin"))), 0);
}

TEST(Placement, HeightsOnThePageKeepTheirDifferencesWithinAParagraph) {
    const auto at = [](const std::string& from, const std::string& where) {
        return Anchor(Position("V", from, where) + Picture());
    };
    const HostView host = Import(WithImage(
        InParagraph(at("page", "5000") + TextRun("a") + at("page", "2000") + at("margin", "1000") + at("line", "70")) +
        InParagraph(at("page", "9000")) +
        InParagraph(at("page", "top") + at("page", "center") + at("page", "bottom") + at("margin", "top") +
                    at("margin", "center") + at("bottomMargin", "0") + at("paragraph", "bottom"))));
    // The lowest page height of the first paragraph, 2000, becomes 0 and the others keep their
    // distance: 5000 gives 3000, and 1000 below a margin of 1440 gives 440. A paragraph with a
    // single frame gives 0. In the last paragraph the smallest is the top of the page itself, so
    // nothing shifts, and bottom is 15840 - 1000 = 14840.
    EXPECT_THAT(OfEach(host, TopOf), ElementsAre(3000, 0, 440, 0, 0, 0, 7420, 14840, 1440, 5980, 13400, 0));
}

TEST(Placement, SimplePositionCountsOnlyWhenSwitchedOn) {
    const std::string content = "<wp:simplePos x='1828800' y='0'/>" + Picture();
    // 1828800 EMU are 2880 units from the edge of the page, less the left margin of 1440.
    EXPECT_EQ(Box(OnlyPositioned(Anchor(content, "simplePos='1'")))[0], 2880 - 1440);
    EXPECT_EQ(Box(OnlyPositioned(Anchor(content, "simplePos='0'")))[0], 0);
}

TEST(Placement, UsesThePageOfTheAnchorsSection) {
    const std::string anchor = Anchor(Position("H", "page", "0") + Picture());
    const HostView host = Import(
        WithImage(InParagraph("<w:pPr><w:sectPr><w:pgMar w:left='100'/></w:sectPr></w:pPr>" + TextRun("a") + anchor) +
                  InParagraph(anchor) + "<w:sectPr><w:pgMar w:left='700'/></w:sectPr>"));
    EXPECT_THAT(OfEach(host, [](const auto& header) { return Box(header)[0]; }), ElementsAre(-100, -700));
}

TEST(Stacking, RunsAcrossBlocksAndPutsWrappedFramesInFrontOfTheText) {
    const auto at = [](const std::string& height, const std::string& behind, const std::string& wrap = "") {
        // Heights are passed as text because 4000000000 does not fit a signed 32-bit number. Read
        // as one, it would sort below the rest.
        return Anchor(wrap + Picture(), "relativeHeight='" + height + "' behindDoc='" + behind + "'");
    };
    const HostView host = Import(
        WithImage(InParagraph(at("5", "1") + at("4000000000", "0") + at("9", "1", "<wp:wrapSquare/>") + at("1", "0")) +
                  Repeat(Paragraph(std::string(999, 'x')), 25) + InParagraph(at("3", "1") + at("1", "0"))));
    // Behind the text, height 5 gets -1 and height 3 gets -2. In front, the wrapped frame comes
    // first with 1 although it says it is behind, then the two of height 1 in document order, then
    // the highest.
    EXPECT_THAT(OfEach(host, KeyOf), ElementsAre(-1, 4, 1, 2, -2, 3));
    // The anchor counts within its own block.
    EXPECT_EQ(host.Block(1).positioned_objects.at(0).header.anchor, host.Block(1).paragraphs.back().first);
}

TEST(HeaderFrames, AreDroppedBelowHalfThePageAndWrapOnlyInTheFiltersOwnPackages) {
    const auto at = [](const std::string& y) {
        return Anchor(Position("V", "paragraph", y) + "<wp:wrapSquare/>" + Picture());
    };
    Docx docx("<w:p/><w:sectPr><w:headerReference w:type='default' r:id='head'/></w:sectPr>");
    // The frame is 1000 high and half the page is 7920, so 6920 just fits and 6921 is dropped.
    docx.Header("head", InParagraph(at("6920") + at("6921")))
        .Related("image", RelationshipType::image, "media/h.png", ContentKind::png, kPng, "head.xml");
    const auto wrap_of = [](const auto& header) { return static_cast<int>(header.wrap.Get()); };
    EXPECT_THAT(OfEach(Import(docx).Story(HeaderFooterKind::defaultHeader), wrap_of), ElementsAre(1));
    // The same document again, now naming the filter as the application that wrote it, which lets
    // the wrap through.
    docx.AppProperties("<Application>QN_DOX 1</Application>");
    EXPECT_THAT(OfEach(Import(docx).Story(HeaderFooterKind::defaultHeader), wrap_of), ElementsAre(3));
}

}  // namespace
}  // namespace qn::test
