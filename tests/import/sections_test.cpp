/*
 * Builds small Word packages from markup strings, imports them and compares the host's section
 * records with expected numbers. Section properties reach the importer in two places: at the end
 * of the body, as SectionOf writes them, or inside a paragraph, which then closes its section, as
 * WithSections writes them. The first group of tests covers the section's own values and where
 * sections begin and end; the second covers which header or footer story a section carries,
 * inherits, reuses or lacks.
 */
#include <gmock/gmock.h>

#include <array>

#include "support/host_document.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum HeaderFooterKind;

std::string SectPr(const std::string& properties = "") {
    return "<w:sectPr>" + properties + "</w:sectPr>";
}

// The body is one empty paragraph followed by the properties, so they describe the document's
// single section.
SectionView SectionOf(const std::string& properties) {
    return Import(Docx("<w:p/>" + SectPr(properties))).Section();
}

// The order is left, top, right, bottom, and the expected lists below rely on it. The casts let
// one helper serve margins as well as border widths, distances and colors, whatever the types of
// their fields.
std::array<int, 4> Sides(const auto& sides) {
    return {static_cast<int>(sides.left), static_cast<int>(sides.top), static_cast<int>(sides.right),
            static_cast<int>(sides.bottom)};
}

std::string Reference(const std::string& element, const std::string& type, const std::string& id) {
    return "<w:" + element + "Reference w:type='" + type + "' r:id='" + id + "'/>";
}

// One section for each of `properties`, with the headers A and B and the footer F to refer to.
Docx WithSections(const std::vector<std::string>& properties) {
    std::string body;
    // The properties sit inside the paragraph, so each string closes a section of its own, and the
    // section at index i holds the i-th string.
    for (const std::string& section : properties) body += Paragraph("text", SectPr(section));
    return Docx(body).Header("A", Paragraph("a")).Header("B", Paragraph("b")).Footer("F", Paragraph("f"));
}

TEST(Sections, MarginsAndDistancesLeaveRoomForText) {
    // Measures are in twips, 1440 to the inch. A negative margin becomes 0, and a missing one is
    // 1440. Margins that together leave no room both drop to 0: 7000 + 6000 across the default
    // page, or the default 1440 + 1440 on a page 1000 high. The fourth case has margins whose sum
    // overflows an int and a distance beyond 32 signed bits. In the last, the page has room for
    // 40000, but the result stops at 32767, the largest signed 16-bit value.
    const struct {
        std::string properties;
        std::array<int, 4> margins;
        int header_distance;
    } cases[] = {
        {"<w:pgMar w:left='-100' w:top='1in' w:header='8000'/>", {0, 1440, 1440, 1440}, 720},
        {"<w:pgMar w:left='7000' w:right='6000' w:header='100'/>", {0, 1440, 0, 1440}, 100},
        {"<w:pgSz w:h='1000'/><w:pgMar w:header='500'/>", {1440, 0, 1440, 0}, 0},
        {"<w:pgMar w:left='2147483647' w:right='2147483647' w:header='4000000000'/>", {0, 1440, 0, 1440}, 720},
        {"<w:pgSz w:w='100000' w:h='100000'/><w:pgMar w:left='40000' w:header='40000'/>",
         {32767, 1440, 1440, 1440},
         32767},
    };
    for (const auto& [properties, margins, header_distance] : cases) {
        const HostSectionHeader header = SectionOf(properties).header;
        EXPECT_EQ(Sides(header.margins), margins) << properties;
        EXPECT_EQ(header.header_distance, header_distance) << properties;
    }
}

TEST(Sections, FlagsTellKindOrientationAndNumbering) {
    // The whole word is compared, so a stray bit fails the test just as a missing one does.
    EXPECT_EQ(SectionOf("<w:type w:val='oddPage'/>").header.flags, 0x80000A20U);
    EXPECT_EQ(
        SectionOf("<w:type w:val='nextColumn'/><w:pgSz w:orient='landscape'/><w:pgNumType w:start='3'/>").header.flags,
        0x40000520U);
}

TEST(Sections, Columns) {
    // Without w:equalWidth='0' the count and spacing come from w:cols itself, and the w:col child
    // is passed over.
    const SectionView equal = SectionOf("<w:cols w:num='3' w:space='360' w:sep='1'><w:col w:w='1'/></w:cols>");
    EXPECT_EQ(equal.columns.count, 3);
    EXPECT_EQ(equal.columns.spacing, 360);
    EXPECT_EQ(equal.columns.separator, 15);
    EXPECT_THAT(equal.column_widths, IsEmpty());

    // The column of width 0 is dropped, which leaves two widths and the one space between them.
    const SectionView own = SectionOf(
        "<w:cols w:equalWidth='0'><w:col w:w='2000' w:space='400'/><w:col w:w='0'/><w:col w:w='3000'/></w:cols>");
    EXPECT_THAT(own.column_widths, ElementsAre(2000, 3000));
    EXPECT_THAT(own.column_spacings, ElementsAre(400));
    EXPECT_EQ(own.header.parts, 0x7000);
    EXPECT_EQ(own.header.size, 134U);

    // The count is at least 1. With unequal widths it comes from the w:col elements and not from
    // w:num, so w:num='2' without any gives 1, and fifty of them stop at 45.
    EXPECT_EQ(SectionOf("<w:cols w:num='0'/>").columns.count, 1);
    EXPECT_EQ(SectionOf("<w:cols w:num='2' w:equalWidth='0'/>").columns.count, 1);
    EXPECT_EQ(SectionOf("<w:cols w:equalWidth='0'>" + Repeat("<w:col w:w='9'/>", 50) + "</w:cols>").columns.count, 45);
}

TEST(Sections, PageBorders) {
    // A line border's w:sz is in eighths of a point, so 8 is 1 point or 20 twips. An art border
    // such as apples counts whole points, so 10 is 200 twips. w:space is in points as well: 24
    // gives 480. w:end lands on the right side.
    const Docx docx = Docx(SectPr("<w:pgBorders w:offsetFrom='page' w:display='notFirstPage'>"
                                  "<w:top w:val='single' w:sz='8' w:space='24' w:color='FF0000'/>"
                                  "<w:end w:val='apples' w:sz='10'/></w:pgBorders>"))
                          .Settings("<w:bordersDoNotSurroundHeader/>");
    const HostBorderBlock borders = Import(docx).Section().borders.value();
    EXPECT_THAT(Sides(borders.widths), ElementsAre(0, 20, 200, 0));
    EXPECT_THAT(Sides(borders.distances), ElementsAre(0, 480, 0, 0));
    // Red ends up in the lowest byte, so FF0000 reads 0xFF. A side without a color, or without a
    // border at all, has 0x40000000.
    EXPECT_THAT(Sides(borders.colors), ElementsAre(0x40000000, 0xFF, 0x40000000, 0x40000000));
    EXPECT_EQ(borders.options, 0x14U);
}

TEST(Sections, ABareBreakAddsAParagraphOnlyToASectionWithoutOne) {
    const std::string bare = Paragraph("", SectPr());
    const HostView document = Import(Docx(Paragraph("a") + bare + bare + Paragraph("b", SectPr()) + SectPr()));
    EXPECT_EQ(document.Text(), "a\n\nb\n");
    std::vector<std::array<int, 3>> ranges;
    for (const SectionRange& range : document.Block().section_ranges)
        ranges.push_back({range.section, range.first, range.last});
    // Sections and positions count from 1, and the last position is included. The first bare break
    // closes the section of "a" and adds nothing, so that range is 1 to 2. The second would leave
    // its section empty and so gets the paragraph at 3. The final section starts at 6, just past
    // the five characters of the text.
    EXPECT_EQ(ranges, (std::vector<std::array<int, 3>>{{1, 1, 2}, {2, 3, 3}, {3, 4, 5}, {4, 6, 6}}));

    // A break inside a table cell starts no section.
    const std::string in_table = "<w:tbl><w:tr><w:tc>" + bare + "</w:tc></w:tr></w:tbl>";
    EXPECT_EQ(Import(Docx(in_table + SectPr())).Document().sections.size(), 1U);
}

TEST(Sections, AClosingParagraphIsNumberedOnlyWhenItHasText) {
    // The closing paragraph is alone in its section, so it is kept even when empty, and index 0 is
    // that paragraph in each case.
    const auto is_numbered = [](const std::string& content) {
        const std::string properties = "<w:pPr><w:numPr><w:numId w:val='1'/></w:numPr>" + SectPr() + "</w:pPr>";
        return Import(Docx("<w:p>" + properties + content + "</w:p>" + Paragraph("next") + SectPr())
                          .Numbering("<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:numFmt w:val='decimal'/>"
                                     "<w:lvlText w:val='%1.'/></w:lvl></w:abstractNum>"
                                     "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>"))
            .Paragraphs()[0]
            .para.list.IsList();
    };
    // An empty run is no text, but a tab is. Text also counts when wrapped in links, insertions or
    // smart tags, and inside a ruby base; the ruby's annotation (w:rt) alone does not count.
    EXPECT_FALSE(is_numbered("<w:r/>"));
    EXPECT_TRUE(is_numbered("<w:r><w:tab/></w:r>"));
    EXPECT_TRUE(is_numbered("<w:hyperlink><w:ins>" + TextRun("a") + "</w:ins></w:hyperlink>"));
    EXPECT_TRUE(is_numbered("<w:r><w:ruby><w:rubyBase>" + TextRun("a") + "</w:rubyBase></w:ruby></w:r>"));
    EXPECT_TRUE(
        is_numbered("<w:r><w:ruby><w:rubyBase><w:ins>" + TextRun("a") + "</w:ins></w:rubyBase></w:ruby></w:r>"));
    EXPECT_TRUE(is_numbered("<w:r><w:ruby><w:rubyBase><w:ins><w:smartTag>" + TextRun("a") +
                            "</w:smartTag></w:ins></w:rubyBase></w:ruby></w:r>"));
    EXPECT_FALSE(is_numbered("<w:r><w:ruby><w:rt>" + TextRun("a") + "</w:rt></w:ruby></w:r>"));
}

TEST(HeadersFooters, APartIsReadOnceThenInheritedOrReused) {
    const std::string a = Reference("header", "default", "A");
    const HostView document = Import(WithSections({a, a, a, Reference("header", "default", "B"), a, a}));
    // The length is given because the story's raw text ends in a NUL, which would otherwise cut
    // the literal short.
    EXPECT_EQ(document.Section(0).stories[defaultHeader].block->text, std::u16string(u"a\0", 2));
    EXPECT_EQ(document.Story(defaultHeader, 3).Text(), "b");
    // Sections 1 and 2 repeat the header before them and are flagged as inheriting it. Sections 4
    // and 5 return to A after B: they lack the flag and name the section that holds A, counted
    // from 1, where 0 means that none is named.
    for (const std::size_t index : {1, 2, 4, 5}) {
        const SectionView& section = document.Section(index);
        EXPECT_FALSE(document.Story(defaultHeader, index).Exists()) << index;
        EXPECT_EQ(section.header.flags & 0x10000U, index < 3 ? 0x10000U : 0U) << index;
        EXPECT_EQ(section.stories[defaultHeader].reused_section, index < 3 ? 0 : 1) << index;
    }
}

TEST(HeadersFooters, AFirstPageStoryMovesOnToATitlePage) {
    const std::string a = Reference("header", "first", "A");
    // The first section has no title page, so its story waits, passes the second section and lands
    // in the third. Below, a title page with a reference of its own takes that one, B, instead.
    const HostView moved = Import(WithSections({a, "", "<w:titlePg/>"}));
    EXPECT_FALSE(moved.Story(firstHeader, 0).Exists());
    EXPECT_EQ(moved.Story(firstHeader, 2).Text(), "a");
    EXPECT_EQ(
        Import(WithSections({a, Reference("header", "first", "B") + "<w:titlePg/>"})).Story(firstHeader, 1).Text(),
        "b");
}

TEST(HeadersFooters, UnusableReferencesGiveNoStory) {
    const std::string even = Reference("footer", "even", "F");
    EXPECT_EQ(Import(WithSections({even}).Settings("<w:evenAndOddHeaders/>")).Story(evenFooter).Text(), "f");

    const std::string footer = Reference("footer", "default", "F");
    // In turn: an even footer without the setting that turns it on, a footer reference to a header
    // part, a part that is absent, and a part whose root element is a header's.
    for (const Docx& docx : {WithSections({even}), WithSections({Reference("footer", "default", "A")}),
                             WithSections({footer}).Without("word/F.xml"),
                             WithSections({footer}).Member("word/F.xml", "<w:hdr" + NamespaceDeclarations() + "/>")}) {
        EXPECT_EQ(Import(docx).Section().header.parts, 0x4000);
    }
}

TEST(HeadersFooters, AHeaderUsesItsOwnRelationships) {
    // The id 'link' exists both for the main document and for H.xml, so looking it up in the wrong
    // place would yield the other address.
    const Docx docx = Docx(SectPr(Reference("header", "default", "H")))
                          .Header("H", "<w:p><w:hyperlink r:id='link'>" + TextRun("a") + "</w:hyperlink></w:p>")
                          .External("link", RelationshipType::hyperlink, "http://main/")
                          .External("link", RelationshipType::hyperlink, "http://header/", "H.xml");
    const HostView document = Import(docx);
    EXPECT_THAT(document.Story(defaultHeader).Fields().at(0).strings, ElementsAre("http://header/"));
}

}  // namespace
}  // namespace qn::test
