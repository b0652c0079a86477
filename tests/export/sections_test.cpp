/*
 * Exports documents of several sections and checks the w:sectPr elements, the settings and the
 * header and footer parts that result. WithSections supplies the plain documents, PropertiesOf
 * reads the markup of one section, and StoriesOf follows the references of the sections to the
 * text of the parts. The first tests are about page layout, borders, columns and the place of the
 * breaks; the later ones are about which story a section shows when it has its own, inherits one,
 * reuses one by number or has none.
 */
#include <gmock/gmock.h>

#include "support/host_document.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::SizeIs;
using enum HeaderFooterKind;

// One paragraph in each section.
HostBuilder WithSections(std::uint16_t count) {
    BlockBuilder block;
    for (std::uint16_t number = 1; number <= count; ++number) block.Section(number).Text(number < count ? "a\n" : "a");
    HostBuilder host(block);
    // The host builder counts sections from 0, while the text, the ranges and the reuse numbers
    // count from 1. Naming the last section is enough to have the ones before it too, and count
    // must be at least 1, as 0 - 1u wraps round.
    host.Section(count - 1u);
    host.Style("Normal");
    return host;
}

Markup PropertiesOf(const HostBuilder& host) {
    return Export(host.Build()).Body().First("w:sectPr").Content();
}

// For each w:sectPr, the type and text of every story that it refers to.
std::vector<std::string> StoriesOf(const HostBuilder& host, std::string_view reference = "w:headerReference") {
    const WrittenPackage package = Export(host.Build());
    std::vector<std::string> sections;
    for (const Markup& properties : package.Body().All("w:sectPr")) {
        // The entry is made before the references are looked at, so a section without one still
        // has its place, as an empty string.
        std::string& stories = sections.emplace_back();
        for (const Markup& element : properties.All(reference))
            stories +=
                element.Attr("w:type") + '(' + package.Xml("word/" + package.Target(element.Attr("r:id"))).Text() + ')';
    }
    return sections;
}

TEST(Sections, PropertiesFollowTheMarkOfTheSectionsLastParagraph) {
    BlockBuilder block;
    // Bold differs from the style and gives the paragraph mark a w:rPr, which shows that w:sectPr
    // comes after it.
    block.font.weight = FontRec::kBold;
    HostBuilder host(block.Text("one\n").Section(2).Text("two"));
    host.Style("Normal");
    // The second section is made before a reference to the first is taken, so that the list does
    // not grow while the reference is in use.
    host.Story(defaultHeader, BlockBuilder("head")).Section(1).header.flags = HostSectionHeader::kContinuous;
    HostSection& first = host.Section(0);
    first.header.flags = HostSectionHeader::kLandscape;
    first.columns = {.count = 3, .separator = HostColumnBlock::kSeparatorLine};
    first.column_widths = {3000, 2000, 4000};
    first.column_spacings = {400, 500};
    // Widths become eighths of a point: 20 twips give 8, 2 twips give 0.8 and so 1, and 800 would
    // give 320 but stop at 96. Distances become points: 30 twips are 1.5 and give 2, and 2000
    // would give 100 but stop at 31. The bottom has no width and is left out.
    first.borders = HostBorderBlock{.widths = {.left = 800, .top = 20, .right = 2},
                                    .distances = {.left = 2000, .top = 30},
                                    .colors = {.top = 0xFF}};

    const WrittenPackage package = Export(host.Build());
    // A section's properties sit in its last paragraph, but those of the last section end the
    // body.
    EXPECT_THAT(package.Body().Names(), ElementsAre("w:p", "w:p", "w:sectPr"));
    EXPECT_THAT(package.Body().First("w:pPr").Content().Names(), ElementsAre("w:pStyle", "w:rPr", "w:sectPr"));
    const std::vector<Markup> sections = package.Body().All("w:sectPr");
    EXPECT_THAT(sections[0].Content().Names(),
                ElementsAre("w:headerReference", "w:pgSz", "w:pgMar", "w:pgBorders", "w:cols"));
    EXPECT_EQ(package.Target(sections[0].Content().Attr("r:id")), "header0001.xml");
    EXPECT_EQ(sections[0].First("w:pgSz").Attr("w:orient"), "landscape");
    EXPECT_EQ(sections[0].First("w:pgBorders"),
              R"(<w:pgBorders w:display="allPages" w:offsetFrom="page">)"
              R"(<w:top w:val="single" w:sz="8" w:space="2" w:color="FF0000"/>)"
              R"(<w:left w:val="single" w:sz="96" w:space="31" w:color="000000"/>)"
              R"(<w:right w:val="single" w:sz="1" w:space="0" w:color="000000"/></w:pgBorders>)");
    EXPECT_EQ(sections[0].First("w:cols"),
              R"(<w:cols w:equalWidth="0" w:num="3" w:sep="1"><w:col w:w="3000" w:space="400"/>)"
              R"(<w:col w:w="2000" w:space="500"/><w:col w:w="4000" w:space="0"/></w:cols>)");
    EXPECT_THAT(sections[1].Values("w:type"), ElementsAre("continuous"));
    EXPECT_EQ(sections[1].First("w:pgSz").Attr("w:orient"), "");
}

TEST(Sections, ColumnsWithoutWidthsAreEqualAndThoseBeyondTheLimitAreJoined) {
    HostBuilder host = WithSections(1);
    HostSection& section = host.Section();
    section.header.flags = 0;
    section.columns = {.count = 50, .spacing = 7};
    EXPECT_EQ(PropertiesOf(host).First("w:cols"), R"(<w:cols w:space="7" w:num="45"/>)");

    // Of 50 columns 45 remain. The last one takes in the six from the 45th to the 50th, 6 times
    // 100, without the gaps between them.
    section.column_widths.assign(50, 100);
    section.column_spacings.assign(49, 9);
    // The built bytes hold both lists, and patching the header leaves only the widths announced.
    // The spacing of 7 then serves the gaps. The single section ends the document, so its start is
    // the total size less its own.
    Bytes without_spacings = host.Build();
    const std::size_t start = without_spacings.size() - ReadHostDocument(without_spacings).sections.at(0).header.size;
    PatchRecord(without_spacings, start + offsetof(HostSectionHeader, parts), U16(HostSectionHeader::kColumnWidths));
    const std::vector<Markup> columns = Export(without_spacings).Body().All("w:col");
    ASSERT_THAT(columns, SizeIs(45));
    EXPECT_EQ(columns.front(), R"(<w:col w:w="100" w:space="7"/>)");
    EXPECT_EQ(columns.back(), R"(<w:col w:w="600" w:space="0"/>)");
}

// With no border measured from the text, the first section decides: it surrounds the footer, so
// the header is the one excluded. Once the second section measures from the text, it decides
// instead. The third does too but comes later; if it had a say, both header and footer would be
// excluded.
TEST(Sections, TheFirstBorderMeasuredFromTheTextDecidesWhatBordersSurround) {
    HostBuilder host = WithSections(3);
    host.Section(0).borders = HostBorderBlock{.options = HostBorderBlock::kSurroundsFooter};
    EXPECT_THAT(Export(host.Build()).Xml("word/settings.xml").Names(),
                ElementsAre("w:bordersDoNotSurroundHeader", "w:defaultTabStop", "w:compat"));

    host.Section(1).borders =
        HostBorderBlock{.options = HostBorderBlock::kFromText | HostBorderBlock::kSurroundsHeader};
    host.Section(2).borders = HostBorderBlock{.options = HostBorderBlock::kFromText | HostBorderBlock::kNotFirstPage};
    const WrittenPackage package = Export(host.Build());
    EXPECT_THAT(package.Xml("word/settings.xml").Names(),
                ElementsAre("w:bordersDoNotSurroundFooter", "w:defaultTabStop", "w:compat"));
    EXPECT_THAT(package.Body().Values("w:pgBorders", "w:display"), ElementsAre("allPages", "notFirstPage"));
}

TEST(Sections, APageBorderSpacingBelowZeroIsNone) {
    HostBuilder host = WithSections(1);
    // The fields are unsigned but hold signed distances: -5 is stored as 65531 and would be taken
    // for a huge distance, written as 31, if it were not read back as negative.
    const auto twips = [](int value) { return static_cast<std::uint16_t>(value); };
    host.Section(0).borders =
        HostBorderBlock{.widths = {20, 20, 20, 20}, .distances = {twips(-5), twips(-11), twips(-32768), twips(32767)}};
    EXPECT_EQ(PropertiesOf(host).First("w:pgBorders").Content(),
              R"(<w:top w:val="single" w:sz="8" w:space="0" w:color="000000"/>)"
              R"(<w:left w:val="single" w:sz="8" w:space="0" w:color="000000"/>)"
              R"(<w:bottom w:val="single" w:sz="8" w:space="31" w:color="000000"/>)"
              R"(<w:right w:val="single" w:sz="8" w:space="0" w:color="000000"/>)");
}

// An art border's w:sz counts points, a line's eighths; a line is at most 12 points wide.
TEST(Sections, AnArtPageBorderBecomesALineNoWiderThanTheArt) {
    // 16 points of hats would be 128 eighths and come down to 96, while 4 points of apples are 32.
    // The bottom is a line already, so its 200 counts as eighths and is capped at 96.
    const std::string borders =
        "<w:pgBorders w:offsetFrom='page'><w:top w:val='peopleHats' w:sz='16' w:space='24'/>"
        "<w:left w:val='apples' w:sz='4'/><w:bottom w:val='single' w:sz='200'/></w:pgBorders>";
    const Markup written = RoundTrip(Docx(Paragraph("x") + "<w:sectPr>" + borders + "</w:sectPr>")).Body();
    EXPECT_THAT(written.Values("w:pgBorders", "w:offsetFrom"), ElementsAre("page"));
    EXPECT_THAT(written.Values("w:top", "w:sz"), ElementsAre("96"));
    EXPECT_THAT(written.Values("w:top", "w:val"), ElementsAre("single"));
    EXPECT_THAT(written.Values("w:top", "w:space"), ElementsAre("24"));
    EXPECT_THAT(written.Values("w:left", "w:sz"), ElementsAre("32"));
    EXPECT_THAT(written.Values("w:bottom", "w:sz"), ElementsAre("96"));
}

TEST(Sections, AnEmptyLastParagraphIsFollowedByOneForTheBreak) {
    HostBuilder host(BlockBuilder("\n").Section(2).Text("a"));
    host.Section(1);
    host.Style("Normal");
    const std::vector<Markup> paragraphs = Export(host.Build()).Body().All("w:p");
    ASSERT_THAT(paragraphs, SizeIs(3));
    EXPECT_THAT(paragraphs[0].First("w:pPr").Content().Names(), ElementsAre("w:pStyle"));
    EXPECT_THAT(paragraphs[1].First("w:pPr").Content().Names(), ElementsAre("w:rPr", "w:sectPr"));
    // The added paragraph names no style, so its size of 10 points is written out.
    EXPECT_THAT(paragraphs[1].Values("w:sz"), ElementsAre("20"));
}

TEST(Sections, BreaksInsideARowMoveBehindTheTableAndKeepTheInheritedHeader) {
    HostTextBlock block = BlockBuilder().Rows({{"a", "b", "c"}}).Text("d");
    // Each range is a section number with its first and last character, counted from 1. The cells
    // take 1 to 6 with their ends, d is 7 and the terminator 8, so both breaks fall inside the
    // row. The second section lies wholly in the row and gets no w:sectPr; the third therefore has
    // to name the header that it would have inherited from it.
    block.section_ranges = {{1, 1, 2}, {2, 3, 4}, {3, 5, 8}};
    HostBuilder host(block);
    host.Story(defaultHeader, BlockBuilder("two"), 1).Section(2).stories[defaultHeader].inherited = true;

    const Markup body = Export(host.Build()).Body();
    EXPECT_THAT(body.Names(), ElementsAre("w:tbl", "w:p", "w:p", "w:sectPr"));
    // The paragraphs of the three cells come first, so index 3 is the first one behind the table.
    EXPECT_THAT(body.All("w:p").at(3).First("w:pPr").Content().Names(), ElementsAre("w:sectPr"));
    EXPECT_THAT(StoriesOf(host), ElementsAre("", "default(two)"));
}

TEST(Sections, EachIsWrittenOnceWhereverBlocksAreCut) {
    HostBuilder host(BlockBuilder("a\n").Section(2).Text("b\n"));
    host.Block(BlockBuilder().Section(2).Text("c\n").Section(3));  // the next section starts at the terminator
    host.Block(BlockBuilder().Section(3).Text("d\n"));             // this one ends there
    host.Block(BlockBuilder().Section(4).Text("e"));
    // The page width marks its section: c5002 means that the second section ends with the
    // paragraph c.
    for (std::int32_t index = 0; index < 4; ++index) host.Section(index).header.page_width = 5001 + index;

    const Markup body = Export(host.Build()).Body();
    std::vector<std::string> paragraphs;
    for (const Markup& paragraph : body.All("w:p"))
        paragraphs.push_back(paragraph.Text() + paragraph.First("w:pgSz").Attr("w:w"));
    EXPECT_THAT(paragraphs, ElementsAre("a5001", "b", "c5002", "d5003", "e"));
    EXPECT_EQ(body.Values("w:pgSz", "w:w").back(), "5004");
}

// A block "a\n" has characters 1 and 2 and the terminator 3. The bad ranges have a section number
// of 0, a number past the two sections, a start other than 1, an end before the start, and a bad
// number on the terminator alone. Each is tried in the first block and in the second.
TEST(Sections, InconsistentRangesAreMalformed) {
    using Ranges = std::vector<SectionRange>;
    const auto code_of = [](const Ranges& first, const Ranges& second) {
        HostBuilder host;
        host.Section(1);
        for (const Ranges& ranges : {first, second}) {
            HostTextBlock block = BlockBuilder("a\n");
            block.section_ranges = ranges;
            host.Block(block);
        }
        return TryExport(host.Build()).code;
    };
    const Ranges good{{1, 1, 3}};
    for (const Ranges& bad :
         {Ranges{{0, 1, 3}}, Ranges{{3, 1, 3}}, Ranges{{1, 2, 3}}, Ranges{{1, 1, 0}}, Ranges{{1, 1, 2}, {0, 3, 3}}}) {
        EXPECT_EQ(code_of(bad, good), QN_ERROR_MALFORMED);
        EXPECT_EQ(code_of(good, bad), QN_ERROR_MALFORMED);
    }
    EXPECT_EQ(code_of(good, {}), QN_ERROR_MALFORMED);
    // When the first block has no ranges, those of later blocks are not checked, so even section 9
    // passes.
    EXPECT_EQ(code_of({}, {{2, 1, 2}, {9, 3, 3}}), QN_OK);
}

TEST(HeadersFooters, ADocumentWithoutRangesHasThoseOfTheFirstSection) {
    // The text names no section, so the second one and its header do not reach the output.
    HostBuilder host("a");
    host.Story(defaultHeader, BlockBuilder("one")).Story(defaultHeader, BlockBuilder("two"), 1);
    EXPECT_THAT(StoriesOf(host), ElementsAre("default(one)"));
}

// The second section inherits, which needs no reference. The third has no story and needs an empty
// one, or Word would go on showing "one"; the fourth inherits that blank. The fifth returns to the
// first section's story by its number, 1.
TEST(HeadersFooters, AStoryIsWrittenOnceAndASectionWithoutOneBlanksItOut) {
    HostBuilder host = WithSections(5);
    host.Story(defaultHeader, BlockBuilder("one"));
    host.Section(1).stories[defaultHeader].inherited = true;
    host.Section(4).stories[defaultHeader].reused_section = 1;
    EXPECT_THAT(StoriesOf(host), ElementsAre("default(one)", "", "default()", "", "default(one)"));
}

TEST(HeadersFooters, AReuseNumberMayNameASectionThatInheritsTheStory) {
    HostBuilder host = WithSections(4);
    host.Story(defaultHeader, BlockBuilder("one"));
    host.Section(1).stories[defaultHeader].inherited = true;
    host.Section(3).stories[defaultHeader].reused_section = 2;
    EXPECT_THAT(StoriesOf(host), ElementsAre("default(one)", "", "default()", "default(one)"));
}

// The second and third sections name each other, so following the numbers has to end without a
// story. As nothing was shown before, there is nothing to blank out either.
TEST(HeadersFooters, ALoopOfReuseNumbersLeadsToNone) {
    HostBuilder host = WithSections(3);
    host.Section(0).stories[defaultHeader].reused_section = 2;
    host.Section(1).stories[defaultHeader].reused_section = 3;
    host.Section(2).stories[defaultHeader].reused_section = 2;
    EXPECT_THAT(StoriesOf(host), ElementsAre("", "", ""));
}

// The even footer makes the whole document tell even pages apart, and a first-page story makes its
// section a title page. So the first section names its default header three times. The third
// section has a title page again but no first footer, and needs an empty one, or the first
// section's would come back.
TEST(HeadersFooters, EvenAndFirstPagesFallBackOnTheDefaultStory) {
    HostBuilder host = WithSections(3);
    host.Story(defaultHeader, BlockBuilder("head"))
        .Story(evenFooter, BlockBuilder("even"))
        .Story(firstFooter, BlockBuilder("first"));
    host.Story(firstHeader, BlockBuilder("third"), 2);
    EXPECT_THAT(StoriesOf(host), ElementsAre("even(head)default(head)first(head)", "even()default()", "first(third)"));
    EXPECT_THAT(StoriesOf(host, "w:footerReference"), ElementsAre("even(even)first(first)", "even()", "first()"));

    const WrittenPackage package = Export(host.Build());
    EXPECT_THAT(package.Members(), testing::IsSupersetOf({"word/footer0001_even.xml", "word/header0003_first.xml"}));
    EXPECT_THAT(package.Xml("word/settings.xml").Names(), Contains("w:evenAndOddHeaders"));
    EXPECT_THAT(package.Body().First("w:sectPr").Content(), EndsWith("<w:titlePg/>"));
    EXPECT_THAT(package.Body().All("w:titlePg"), SizeIs(2));
}

// The markup has one header distance and one footer distance for the pages of a section. The
// header has a first-page story alone, so its 100 is used; the footer has a default story too and
// keeps 720.
TEST(HeadersFooters, TheFirstPageDistanceCountsOnlyForASectionWithNoOtherStory) {
    HostBuilder host = WithSections(1);
    host.Story(firstHeader, BlockBuilder()).Story(firstFooter, BlockBuilder()).Story(defaultFooter, BlockBuilder());
    host.Section().header.first_header_distance = host.Section().header.first_footer_distance = 100;
    EXPECT_THAT(PropertiesOf(host).First("w:pgMar"), EndsWith(R"(w:header="100" w:footer="720" w:gutter="0"/>)"));
}

// The start of the document counts like a restart: the first field on the way is in the second
// section, and its 5 becomes the start of the first. The 6 comes without a restart and is passed
// over. The fourth section restarts with its own 7, the fifth without a field and so at 1.
TEST(HeadersFooters, TheFirstPageNumberFieldAfterARestartGivesItsStart) {
    const auto footer = [](std::int32_t start) {
        return BlockBuilder().Field(HostFieldKind::pageNumber, {}, "1", 3 << 16 | start).Build();
    };
    HostBuilder host = WithSections(5);
    host.Story(defaultFooter, footer(5), 1).Story(defaultFooter, footer(6), 2).Story(defaultFooter, footer(7), 3);
    host.Section(3).header.flags = host.Section(4).header.flags = HostSectionHeader::kRestartPageNumbers;

    std::vector<std::string> starts;
    for (const Markup& section : Export(host.Build()).Body().All("w:sectPr"))
        starts.push_back(section.First("w:pgNumType").Attr("w:start"));
    EXPECT_THAT(starts, ElementsAre("5", "", "", "7", "1"));
}

}  // namespace
}  // namespace qn::test
