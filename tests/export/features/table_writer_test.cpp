/*
 * Checks how tables kept as row groups of a text block are written as WordprocessingML. A test
 * either builds a block by hand with WithGroups and HostCell or starts from a Docx that is
 * imported and exported again. BodyOf gives the written body, which Outline reduces to a string of
 * signs that shows nesting and order at once; widths and borders are read from the markup itself.
 * CodeOf serves blocks that the export must refuse, where the result code is what counts.
 */
#include <gmock/gmock.h>

#include "support/host_document.h"
#include "support/table_xml.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tables, rows and cells as [ ], { } and ( ), and each paragraph as its text, '$' for a w:sectPr in it, and ';'. The
// body's own w:sectPr is left out.
std::string Outline(const Markup& body) {
    // Signs closed by '>' match the bare tag alone, so w:tbl does not also catch w:tblPr. The one
    // for breaks is left open to allow attributes.
    static const std::vector<std::pair<std::string, std::string>> kSigns = {
        {"<w:tbl>", "["}, {"</w:tbl>", "]"}, {"<w:tr>", "{"}, {"</w:tr>", "}"},    {"<w:tc>", "("},
        {"</w:tc>", ")"}, {"<w:p/>", ";"},   {"</w:p>", ";"}, {"<w:sectPr>", "$"}, {"<w:br", "~"}};
    std::string outline;
    for (std::size_t at = 0; at < body.size(); ++at) {
        if (body[at] != '<') {
            outline += body[at];
            continue;
        }
        for (const auto& [tag, sign] : kSigns) {
            if (body.compare(at, tag.size(), tag) == 0) outline += sign;
        }
        at = body.find('>', at);
    }
    // A section that ends in a paragraph has that paragraph's ';' after its '$', so a '$' at the
    // very end can only be the body's own.
    if (outline.ends_with('$')) outline.pop_back();
    return outline;
}

// Blocks with section ranges pass their number; at 0 no section is added, which also keeps
// sections - 1 from wrapping round.
Markup BodyOf(const HostTextBlock& block, std::size_t sections = 0) {
    HostBuilder host(block);
    host.Style("Normal");
    if (sections != 0) host.Section(sections - 1);
    return Export(host.Build()).Body();
}

std::uint16_t CodeOf(const HostTextBlock& block) {
    HostBuilder host(block);
    host.Style("Normal");
    return TryExport(host.Build()).code;
}

// Positions count the block's characters from 1 and include last: in "a\nb\n" the cell of b is 3
// to 4, with its paragraph mark. A last just below first, as in 3 to 2, makes a cell without text.
// The 1 after the width is the format, counted from 1 too, so it means cell_formats[0].
HostCellRecord HostCell(int first, int last, int left, int width, std::uint16_t flags = 0) {
    return {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last), left, width, 1, flags, {}};
}

// The text with these row groups, whose cells all have the first format.
HostTextBlock WithGroups(std::string_view text, std::vector<BlockRowGroup> groups) {
    HostTextBlock block = BlockBuilder(text);
    // Format 1, which HostCell gives to its cells, has to exist.
    block.cell_formats.resize(1);
    // A group is its number of rows, its number of columns, and then the cells row by row.
    block.row_groups = std::move(groups);
    return block;
}

constexpr std::uint16_t kLeft = HostCellRecord::kJoinedLeft;
constexpr std::uint16_t kAbove = HostCellRecord::kJoinedAbove;

// The source is one table of two rows, but its import yields two groups and so two tables. With a
// single row in each, insideH has nothing to separate and is none.
TEST(TableWriter, EachRowGroupBecomesATable) {
    const Docx docx(Table({2000, 2000}, Row(Cell("a") + Cell("b")) + Row(Cell("c") + Cell("d")), AllBorders(4)));
    const HostView host = Import(docx);
    const Markup body = Export(host.Raw()).Body();
    EXPECT_EQ(Outline(body), "[{(a;)(b;)}][{(c;)(d;)}];");

    const std::string line = R"( w:val="single" w:sz="4" w:space="0" w:color="auto"/>)";
    EXPECT_EQ(body.First("w:tblPr").Content(),
              R"(<w:tblW w:w="0" w:type="auto"/><w:jc w:val="left"/>)" + Width("tblInd", 0) +
                  Wrap("tblBorders", "<w:top" + line + "<w:left" + line + "<w:bottom" + line + "<w:right" + line +
                                         R"(<w:insideH w:val="none"/><w:insideV)" + line) +
                  R"(<w:tblLayout w:type="fixed"/>)" +
                  Wrap("tblCellMar", Width("top", 0) + Width("left", 108) + Width("bottom", 0) + Width("right", 108)));
    EXPECT_THAT(body.First("w:tblGrid").Values("w:gridCol", "w:w"), ElementsAre("2000", "2000"));
    EXPECT_THAT(body.All("w:trPr"), IsEmpty());
    // The borders where the two tables touch are stated in the cells.
    EXPECT_EQ(body.First("w:tcPr").Content(), Width("tcW", 2000) + Wrap("tcBorders", "<w:bottom" + line) +
                                                  R"(<w:shd w:val="clear" w:fill="auto"/><w:vAlign w:val="top"/>)");
    EXPECT_THAT(body.All("w:tcBorders")[2].Content().Names(), ElementsAre("w:top"));

    const HostView again(TryImport(ExportBytes(host.Raw())).document);
    EXPECT_EQ(again.Block().cell_formats, host.Block().cell_formats);
    for (std::size_t group = 0; group < 2; ++group) {
        EXPECT_EQ(BytesOfElements(again.Block().row_groups.at(group).cells).Chars(),
                  BytesOfElements(host.Block().row_groups[group].cells).Chars());
    }
}

// Word processors join tables that touch, so their shared edge is stated in the cells. Where the story is cut between
// them must not change what is written: the writer remembers whether the block before ended with a table.
TEST(TableWriter, TablesThatTouchAcrossABlockAreWrittenAsInOneBlock) {
    const auto bordered = [](std::string_view text, std::vector<BlockRowGroup> groups) {
        HostTextBlock block = WithGroups(text, std::move(groups));
        block.cell_formats[0].border_widths = {20, 20, 20, 20};
        return block;
    };
    const auto cell_borders = [](const Markup& body) {
        std::vector<std::string> borders;
        for (const Markup& cell : body.All("w:tcPr")) borders.push_back(cell.First("w:tcBorders").Content());
        return borders;
    };
    const HostTextBlock one =
        bordered("a\nb\n", {{1, 1, {HostCell(1, 2, 0, 2000)}}, {1, 1, {HostCell(3, 4, 0, 2000)}}});
    HostBuilder two;
    two.Style("Normal");
    two.Block(bordered("a\n", {{1, 1, {HostCell(1, 2, 0, 2000)}}}));
    two.Block(bordered("b\n", {{1, 1, {HostCell(1, 2, 0, 2000)}}}));

    const std::vector<std::string> expected = cell_borders(BodyOf(one));
    // An ASSERT, as the next line indexes both entries. Two empty or two equal lists would let the
    // last comparison pass without showing anything about the shared edge.
    ASSERT_EQ(expected.size(), 2U);
    ASSERT_NE(expected[0], expected[1]);  // each cell states the edge on its own side
    EXPECT_EQ(cell_borders(Export(two.Build()).Body()), expected);
}

TEST(TableWriter, MergedCellsAreWrittenAsSpansAndContinuations) {
    const std::string rows =
        Row(Cell("a", kRestart) + Cell("b") + Cell("c") + Cell("d")) + Row(Cell("", kContinue) + Cell("e", Span(3)));
    const Markup body =
        RoundTrip(Docx(Table({1000, 1000, 1000, 1000}, rows, Wrap("tblBorders", Line("right", 4))))).Body();
    EXPECT_EQ(Outline(body), "[{(a;)(b;)(c;)(d;)}{(;)(e;)}];");
    EXPECT_THAT(body.Values("w:vMerge"), ElementsAre("restart", "continue"));
    // The two pieces that pad the second row have edges of their own.
    EXPECT_THAT(body.Values("w:gridCol", "w:w"), ElementsAre("1000", "1000", "144", "856", "72", "928"));
    // The cells have edges at 1000, 2000, 3000 and 4000, the padding at 2144 and 3072. So c, from
    // 2000 to 3000, covers the columns of 144 and 856 and spans 2, d spans those of 72 and 928,
    // and e, from 1000 to 4000, spans 5. Cells of one column state no span.
    EXPECT_THAT(body.Values("w:gridSpan"), ElementsAre("2", "2", "5"));
    // A run that reaches the end of its row has the table's right border.
    EXPECT_THAT(body.All("w:tcBorders"), IsEmpty());
}

// The export states no compatibility mode, so its indents are those of the first cell's text. A document of mode 15
// measures them to the edge, an older one to the text, whose edge then stands in the margin.
TEST(TableWriter, ATableStandsWhereItsSourcePutIt) {
    const auto written_indent = [](const std::string& indent, const std::string& settings) {
        Docx docx(Table({3000}, Row(Cell("a")), indent));
        if (!settings.empty()) docx.Settings(settings);
        return RoundTrip(docx).Body().Values("w:tblInd", "w:w");
    };
    const std::string mode15 =
        R"(<w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" )"
        R"(w:val="15"/></w:compat>)";
    // Without a mode the indent passes unchanged. In mode 15 the left cell margin is added to it:
    // 0 + 108 with the default margin, 1000 + 200 with the one given.
    EXPECT_THAT(written_indent("", ""), ElementsAre("0"));
    EXPECT_THAT(written_indent(Width("tblInd", 1000), ""), ElementsAre("1000"));
    EXPECT_THAT(written_indent("", mode15), ElementsAre("108"));
    EXPECT_THAT(written_indent(Width("tblInd", 1000) + Wrap("tblCellMar", Width("left", 200)), mode15),
                ElementsAre("1200"));
}

// WordprocessingML wants a paragraph at the end of each cell. The third cell is given none,
// neither after its table nor after the one nested in that, yet the outline has a ';' after both.
TEST(TableWriter, ANestedTableThatEndsItsCellIsFollowedByAParagraph) {
    const std::string inner = Table({3000, 3000}, Row(Cell("x") + Cell("y")));
    const std::string cells = CellOf(inner + Paragraph("")) + CellOf(Paragraph("a") + inner + Paragraph("b")) +
                              CellOf(Table({4000}, Row(CellOf(inner))));
    const Markup body = RoundTrip(Docx(Table({4000, 4000, 4000}, Row(cells)))).Body();
    EXPECT_EQ(Outline(body), "[{([{(x;)(y;)}];)(a;[{(x;)(y;)}]b;)([{([{(x;)(y;)}];)}];)}];");
    // The inner table asks for 6000 in a cell of 4000. Less the margins of 108 on either side,
    // 3784 remain, or 1892 for each column.
    EXPECT_THAT(body.All("w:tblGrid")[1].Values("w:gridCol", "w:w"), ElementsAre("1892", "1892"));
    EXPECT_THAT(body.Values("w:tblInd", "w:w"), ElementsAre("0", "0", "0", "0", "0"));
}

TEST(TableWriter, RowsAndCellsStateWhatIsTheirOwn) {
    // The second row runs from 1000 to 2500 under a first row from 0 to 3000, so it lacks 1000
    // before and 500 after.
    HostTextBlock block = WithGroups(
        "a\nb\nc\nd\n",
        {{2,
          2,
          {HostCell(1, 2, 0, 1000), HostCell(3, 4, 1000, 2000), HostCell(5, 6, 1000, 0), HostCell(7, 8, 1000, 1500)}}});
    // A reference into cell_formats, not to be used after the push_back below, which may move the
    // elements; own is a copy.
    HostCellFormat& usual = block.cell_formats[0];
    usual.border_widths = {0, 0, 30, 0};
    usual.min_row_height = 300;
    HostCellFormat own = usual;
    // Border arrays run left, top, right, bottom. Colours keep red in the lowest byte, so 0x0000FF
    // is written as FF0000.
    own.border_widths = {0, 2, 0, 0};
    own.border_colors = {0x123456, 0x0000FF, 0, 0};
    own.margins.bottom = 50;
    own.shading = 0xFF0000;
    own.vertical_alignment = HostVerticalAlignment::center;
    own.row_flags = HostCellFormat::kCannotSplit | HostCellFormat::kHeaderRow;
    own.min_row_height = 400;
    block.cell_formats.push_back(own);
    block.row_groups[0].cells[2].format = 2;

    const Markup row = BodyOf(block).All("w:tr").at(1);
    EXPECT_EQ(row.First("w:trPr").Content(), R"(<w:cantSplit/><w:tblHeader/><w:gridBefore w:val="1"/>)" +
                                                 Width("wBefore", 1000) + R"(<w:gridAfter w:val="1"/>)" +
                                                 Width("wAfter", 500) +
                                                 R"(<w:trHeight w:val="400" w:hRule="atLeast"/>)");
    // The usual format has a right border of 30 and this cell has none, so nil must be stated to
    // override it. The top width of 2 twentieths of a point is 0.8 of the eighths that w:sz
    // counts, and is written as 1.
    EXPECT_EQ(row.First("w:tcPr").Content(),
              Width("tcW", 0) +
                  Wrap("tcBorders",
                       R"(<w:top w:val="single" w:sz="1" w:space="0" w:color="FF0000"/><w:right w:val="nil"/>)") +
                  R"(<w:shd w:val="clear" w:fill="0000FF"/>)" + Wrap("tcMar", Width("bottom", 50) + Width("right", 0)) +
                  R"(<w:vAlign w:val="center"/>)");
}

TEST(TableWriter, AMergeHasTheOutlineOfItsTopCell) {
    HostTextBlock block =
        WithGroups("a\nb\nc\nd\n",
                   {{3,
                     2,
                     {HostCell(1, 2, 0, 500), HostCell(3, 4, 500, 500), HostCell(5, 6, 0, 500),
                      HostCell(7, 6, 500, 500, kAbove), HostCell(7, 8, 0, 500), HostCell(9, 8, 500, 500, kAbove)}}});
    block.cell_formats.emplace_back().border_widths = {30, 0, 0, 40};
    block.row_groups[0].cells[1].format = 2;
    const std::vector<Markup> cells = BodyOf(block).All("w:tc");
    // This continuation has format 1 in its own record but states the left border of the top cell,
    // and no bottom, since the merge goes on below. A width of 30 is 12 in w:sz and 40 is 16; the
    // merge reaches the last row, so its bottom border becomes the table's.
    EXPECT_THAT(cells.at(3).First("w:tcBorders").Content().Names(), ElementsAre("w:left"));
    EXPECT_THAT(cells.at(5).Values("w:left", "w:sz").at(0), "12");
    EXPECT_THAT(BodyOf(block).First("w:tblBorders").Values("w:bottom", "w:sz"), ElementsAre("16"));
}

// A join mark counts for nothing where there is no cell to join, as in the second case, or where
// the marked cell has text of its own, as in the third and fourth.
TEST(TableWriter, TextStaysInItsCellWhateverTheMarksSay) {
    const std::vector<std::pair<BlockRowGroup, std::string>> cases = {
        {{1, 4, {HostCell(1, 0, 0, 9), HostCell(1, 2, 9, 9), HostCell(3, 2, 18, 9), HostCell(3, 4, 27, 9)}},
         "[{(;)(a;)(;)(b;)}];"},
        {{2,
          2,
          {HostCell(1, 0, 0, 9, kAbove), HostCell(1, 2, 9, 9), HostCell(3, 2, 0, 9, kLeft), HostCell(3, 4, 9, 9)}},
         "[{(;)(a;)}{(;)(b;)}];"},
        {{1, 2, {HostCell(1, 2, 0, 9), HostCell(3, 4, 9, 9, kLeft)}}, "[{(a;)(b;)}];"},
        {{2, 1, {HostCell(1, 2, 0, 9), HostCell(3, 4, 0, 9, kAbove)}}, "[{(a;)}{(b;)}];"},
        // More cells than paragraphs.
        {{1, 4, {HostCell(2, 2, 0, 9), HostCell(3, 3, 9, 9), HostCell(4, 4, 18, 9), HostCell(5, 5, 27, 9)}},
         "a;[{(;)(b;)(;)(;)}]"},
    };
    // In the last case position 5 is the closing paragraph after four characters, so no ';'
    // follows the table. The mark of a, at 2, falls to the first cell.
    for (const auto& [group, outline] : cases) {
        const Markup body = BodyOf(WithGroups("a\nb\n", {group}));
        EXPECT_EQ(Outline(body), outline);
        EXPECT_THAT(body.All("w:vMerge"), IsEmpty());
    }
}

// The cell begins at c, position 5. The \v at 2 becomes a break, but the one at 4, just before the
// table, gives way to the end of the paragraph.
TEST(TableWriter, ATableCutsTheParagraphItBeginsIn) {
    EXPECT_EQ(Outline(BodyOf(WithGroups("a\vb\vc\n", {{1, 1, {HostCell(5, 6, 0, 9)}}}))), "a~b;[{(c;)}];");
}

// Position decides, not the array: the group at 1 to 2 comes first though it is in
// older_row_groups, and the one at 5 to 8 encloses the one at 5 to 6 as a nested table.
TEST(TableWriter, TablesMayBeStoredInAnyOfTheArrays) {
    HostTextBlock block = WithGroups("a\nb\nc\nd\n", {{1, 1, {HostCell(3, 4, 0, 9)}}, {1, 1, {HostCell(5, 6, 0, 9)}}});
    block.base_row_groups = {{1, 1, {HostCell(5, 8, 0, 9)}}};
    block.older_row_groups = {{1, 1, {HostCell(1, 2, 0, 9)}}};
    EXPECT_EQ(Outline(BodyOf(block)), "[{(a;)}][{(b;)}][{([{(c;)}]d;)}];");
}

TEST(TableWriter, ASectionEndsBetweenRowsThatNoMergeTies) {
    // Makes ranges without gaps from their last positions: 4, 8 and 11 give 1 to 4, 5 to 8 and 9
    // to 11, where 11 is the closing paragraph.
    const auto outline = [](const std::vector<std::uint16_t>& ends, const BlockRowGroup& group) {
        HostTextBlock block = WithGroups("a\nb\nc\nd\ne\n", {group});
        for (const std::uint16_t last : ends) {
            const auto number = static_cast<std::uint16_t>(block.section_ranges.size() + 1);
            const auto first = static_cast<std::uint16_t>(number == 1 ? 1 : block.section_ranges.back().last + 1);
            block.section_ranges.push_back({number, first, last, {}});
        }
        return Outline(BodyOf(block, ends.size()));
    };
    BlockRowGroup column{5, 1, {}};
    for (int row = 0; row < 5; ++row) column.cells.push_back(HostCell(2 * row + 1, 2 * row + 2, 0, 9));
    EXPECT_EQ(outline({4, 8, 11}, column), "[{(a;)}{(b;)}]$;[{(c;)}{(d;)}]$;[{(e;)}];");

    const BlockRowGroup merged{5,
                               1,
                               {HostCell(1, 2, 0, 9), HostCell(3, 4, 0, 9), HostCell(5, 8, 0, 9),
                                HostCell(9, 8, 0, 9, kAbove), HostCell(9, 10, 0, 9)}};
    EXPECT_EQ(outline({4, 11}, merged), "[{(a;)}{(b;)}{(c;d;)}{(;)}]$;[{(e;)}];");

    // The second section lies wholly in the row and is swallowed.
    EXPECT_EQ(outline({2, 4, 11}, {1, 1, {HostCell(1, 8, 0, 9)}}), "[{(a;b;c;d;)}]$;e;;");
}

TEST(TableWriter, InconsistentTablesFail) {
    HostCellRecord no_format = HostCell(1, 2, 0, 9);
    no_format.format = 0;
    const BlockRowGroup one{1, 1, {HostCell(1, 4, 0, 9)}};
    // Groups may be apart or nested but not overlap in part: 1 to 4 and 3 to 6 share 3 and 4, and
    // fail in either order. In the merge cases the top cell runs from 0 to 9 and the one below
    // from 1 to 9 or 0 to 8, so that one edge differs.
    const std::vector<std::pair<const char*, std::vector<BlockRowGroup>>> cases = {
        {"no cells", {{0, 1, {}}}},
        {"no text", {{1, 1, {HostCell(3, 2, 0, 9)}}}},
        {"position 0", {{1, 1, {HostCell(0, 2, 0, 9)}}}},
        {"past the text", {{1, 1, {HostCell(1, 60, 0, 9)}}}},
        {"cells out of order", {{1, 3, {HostCell(1, 4, 0, 9), HostCell(3, 4, 9, 9), HostCell(5, 6, 18, 9)}}}},
        {"no format", {{1, 1, {no_format}}}},
        {"overlap", {one, {1, 1, {HostCell(3, 6, 0, 9)}}}},
        {"overlap from the front", {{1, 1, {HostCell(3, 6, 0, 9)}}, one}},
        {"left edge of a merge", {{2, 1, {HostCell(1, 2, 0, 9), HostCell(3, 2, 1, 8, kAbove)}}}},
        {"right edge of a merge", {{2, 1, {HostCell(1, 2, 0, 9), HostCell(3, 2, 0, 8, kAbove)}}}},
        {"101 levels", std::vector<BlockRowGroup>(101, one)},
    };
    for (const auto& [name, groups] : cases) EXPECT_EQ(CodeOf(WithGroups("a\nb\nc\n", groups)), 9) << name;
    // Groups of the same range count as nested in each other. With the case of 101 above, this
    // fixes the limit from both sides.
    EXPECT_EQ(CodeOf(WithGroups("a\nb\nc\n", std::vector<BlockRowGroup>(100, one))), 0);
}

}  // namespace
}  // namespace qn::test
