/*
 * Checks where table cells end up and how wide they are, from the grid, cell widths, spans,
 * indents, alignment and compatibility mode. Most tests are lists of cases that pair a table with
 * its expected shape, one string for each row, with positions and widths in twips. Top-level
 * tables are measured against the text width and nested ones against the space inside their cell.
 * The ShapeOf results follow the rule for newer documents, in which an indent moves the table's
 * edge; tests of the older rule build their documents themselves.
 */
#include <gmock/gmock.h>

#include "table_shape.h"

namespace qn::test {
namespace {

using ::testing::ElementsAre;

// The text is 9360 twips wide, and a cell's side margins are 108.
const std::string kTwoCells = Row(Cell("a") + Cell("b"));

// The same element works among the table's properties and among those of a single row, where it
// overrides the table's.
std::string Aligned(const std::string& alignment) {
    return R"(<w:jc w:val=")" + alignment + R"("/>)";
}

// Skips grid columns at the start of a row; wBefore can give the skipped part its width.
std::string GridBefore(int columns) {
    return R"(<w:gridBefore w:val=")" + std::to_string(columns) + R"("/>)";
}

// A cell reads as text@left+width, so "a@3000+500" starts at 3000 and is 500 wide. Cells of a row
// are separated by a space.
struct Case {
    const char* name = "";
    std::string table;
    Strings rows;
};

// A cell can widen its grid columns but not narrow them: 5000 replaces 3000, while 100 leaves 500
// alone. Then the table's width acts as an upper limit, so 4000 + 4000 shrinks to 3000 + 3000 for
// 6000, but 1000 + 1000 is not stretched. Without a table width the first row sets the limit: a
// later cell of 3000 makes 3000 + 1000, which is scaled back to 2000 as 1500 + 500.
TEST(TableLayout, TheGridGivesWayToTheRows) {
    // Percentages count in fiftieths: 2500 is half, so the table gets 4680 of 9360 and its cell
    // 2340 of that. Columns without any size share what is left: (9360 - 3000) / 3 = 2120. An odd
    // twip goes to the last column, as in 3000 + 3001. The last case adds up to 4000000000, more
    // than a signed 32-bit integer holds, and scaling multiplies that further, so the arithmetic
    // needs 64 bits.
    const std::vector<Case> cases = {
        {"width before",
         Table({1000, 1000, 500}, Row(Cell("a"), GridBefore(2) + Width("wBefore", 3000))),
         {"a@3000+500"}},
        {"more columns before than there are", Table({100, 200, 300}, Row(Cell("a"), GridBefore(4))), {"a@0+600"}},
        {"cells past the grid",
         Table({3000}, Row(Cell("a") + Cell("b", Width("tcW", 900)) + Cell("c"))),
         {"a@0+3000 b@3000+900 c@3900+5460"}},
        {"a span is limited",
         Table({}, Row(Cell("a", Span(2147483647)) + Cell("b", Span(0) + Width("tcW", 100)))),
         {"a@0+9260 b@9260+100"}},
        {"a declared span is not", Table(std::vector<int>(70, 10), Row(Cell("a", Span(70)))), {"a@0+700"}},
        {"a wide cell",
         Table({3000, 500}, Row(Cell("a", Width("tcW", 5000)) + Cell("b", Width("tcW", 100)))),
         {"a@0+5000 b@5000+500"}},
        {"scaled down", Table({4000, 4000}, kTwoCells, Width("tblW", 6000)), {"a@0+3000 b@3000+3000"}},
        {"never up", Table({1000, 1000}, kTwoCells, Width("tblW", 6000)), {"a@0+1000 b@1000+1000"}},
        {"percentages",
         Table({100, 100}, Row(Cell("a", Width("tcW", 2500, "pct")) + Cell("b")), Width("tblW", 2500, "pct")),
         {"a@0+2340 b@2340+100"}},
        {"a width below 1 is automatic", Table({1000, 1000}, kTwoCells, Width("tblW", -5)), {"a@0+1000 b@1000+1000"}},
        {"the first row fixes an automatic width",
         Table({1000, 1000}, kTwoCells + Row(Cell("c", Width("tcW", 3000)) + Cell("d"))),
         {"a@0+1500 b@1500+500", "c@0+1500 d@1500+500"}},
        {"no width at all: the columns share the text's",
         Table({}, Row(Cell("a") + Cell("b") + Cell("c") + Cell("d")), Width("tblW", 0, "auto")),
         {"a@0+2340 b@2340+2340 c@4680+2340 d@7020+2340"}},
        {"or the table's",
         Table({}, kTwoCells + Row(Cell("c")), Width("tblW", 6001)),
         {"a@0+3000 b@3000+3001", "c@0+3000"}},
        {"or its share of the text", Table({}, kTwoCells, Width("tblW", 2500, "pct")), {"a@0+2340 b@2340+2340"}},
        {"but a cell's width counts", Table({}, Row(Cell("a", Width("tcW", 900)) + Cell("b"))), {"a@0+900 b@900+8460"}},
        {"and so does the grid's", Table({2000}, Row(Cell("a") + Cell("b"))), {"a@0+2000 b@2000+7360"}},
        {"unless it gives none", Table({0, 0}, kTwoCells), {"a@0+4680 b@4680+4680"}},
        {"columns that nothing sizes share what the others leave",
         Table({3000, 0, 0, 0}, Row(Cell("a") + Cell("b") + Cell("c") + Cell("d"))),
         {"a@0+3000 b@3000+2120 c@5120+2120 d@7240+2120"}},
        {"of the table's width", Table({3000, 0}, kTwoCells, Width("tblW", 5000)), {"a@0+3000 b@3000+2000"}},
        {"and a width before sizes its columns",
         Table({0, 0}, Row(Cell("a"), GridBefore(1) + Width("wBefore", 3000))),
         {"a@3000+6360"}},
        {"where nothing is left, a column keeps a narrow width", Table({9360, 0}, kTwoCells), {"a@0+9360 b@9360+283"}},
        {"widths with fraction digits count their whole part",
         Wrap("tbl", Wrap("tblGrid", R"(<w:gridCol w:w="1503.3334"/><w:gridCol w:w="1503.6"/>)") +
                         Row(Cell("a", R"(<w:tcW w:w="1503.3334" w:type="dxa"/>)") +
                             Cell("b", R"(<w:tcW w:w="2000.5" w:type="dxa"/>)"))),
         {"a@0+1503 b@1503+2000"}},
        {"sums beyond 32 bits",
         Table({2000000000, 2000000000}, kTwoCells, Width("tblW", 6000)),
         {"a@0+3000 b@3000+3000"}},
    };
    // The name is printed with a failure, since all cases share this line.
    for (const Case& c : cases) EXPECT_EQ(ShapeOf(c.table), c.rows) << c.name;
}

// Alignment replaces the indent: centred gives (9360 - 6000) / 2 = 1680 and right gives 3360,
// whatever tblInd says. A table wider than the text starts at 0 instead of a negative position.
// Right to left, the indent counts from the right edge, 9360 - 6000 - 1000 = 2360, and "end" means
// the left. Rows may differ: an exception or a jc of their own moves just that row.
TEST(TableLayout, RowsArePlacedInTheTextWidth) {
    const std::string row = Row(Cell("a"));
    const std::string indent = Width("tblInd", 1000);
    const std::vector<Case> cases = {
        {"the indent is that of the edge", Table({6000}, row + row, indent), {"a@1000+6000", "a@1000+6000"}},
        {"a negative indent reaches into the margin",
         Table({6000}, row + Wrap("tr", Wrap("tblPrEx", Width("tblInd", -500)) + Cell("b"))),
         {"a@0+6000", "b@-500+6000"}},
        {"centred and right",
         Table({6000}, row + Row(Cell("b"), Aligned("right")), indent + Aligned("center")),
         {"a@1680+6000", "b@3360+6000"}},
        {"too wide to centre", Table({10000}, row, Aligned("center")), {"a@0+10000"}},
        {"right to left", Table({6000}, row, "<w:bidiVisual/>" + indent), {"a@2360+6000"}},
        {"right to left, at its end", Table({6000}, row, "<w:bidiVisual/>" + indent + Aligned("end")), {"a@0+6000"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ShapeOf(c.table), c.rows) << c.name;
}

// Before compatibility mode 15, or without one, the indent of a top-level table is that of the text in its first cell.
TEST(TableLayout, OlderDocumentsIndentTheTextOfTheFirstCell) {
    const std::string row = Row(Cell("a"));
    const std::string indent = Width("tblInd", 1000);
    // Adds the settings to a case, because here the result depends on the mode of the document.
    struct ModeCase {
        const char* name = "";
        std::string settings;
        std::string table;
        Strings rows;
    };
    // The table moves left by the first cell's left margin, 1000 - 108 = 892, or by half its left
    // border if that is wider: 16 eighths are 40 twips, so a margin of 0 gives 1000 - 20 = 980.
    // One shift serves all rows, otherwise the left edge would be ragged; the 300 of the first
    // cell also moves the second row to 700. It applies without an indent too, hence -108.
    const std::vector<ModeCase> cases = {
        {"without a mode", "", Table({6000}, row + row, indent), {"a@892+6000", "a@892+6000"}},
        {"in mode 14", CompatSetting("compatibilityMode", 14), Table({6000}, row, indent), {"a@892+6000"}},
        {"but not in mode 15", CompatSetting("compatibilityMode", 15), Table({6000}, row, indent), {"a@1000+6000"}},
        {"a setting of another name is no mode",
         CompatSetting("other", 15),
         Table({6000}, row, indent),
         {"a@892+6000"}},
        {"without an indent the edge stands in the margin", "", Table({6000}, row), {"a@-108+6000"}},
        {"but a floating table's position is that of its edge",
         "",
         Table({6000}, row, R"(<w:tblpPr w:horzAnchor="margin" w:tblpY="100"/>)"),
         {"a@0+6000"}},
        {"only the very first margin counts",
         "",
         Table({6000}, Row(Cell("a", Wrap("tcMar", Width("left", 300)))) + row, indent),
         {"a@700+6000", "a@700+6000"}},
        {"or half its border",
         "",
         Table({6000}, Row(Cell("a", Wrap("tcMar", Width("left", 0)))), indent + AllBorders(16)),
         {"a@980+6000"}},
        {"a negative indent reaches further",
         "",
         Table({6000}, row + Wrap("tr", Wrap("tblPrEx", Width("tblInd", -500)) + Cell("b"))),
         {"a@-108+6000", "b@-608+6000"}},
    };
    for (const ModeCase& c : cases) {
        Docx docx(c.table);
        // An empty string means that the case sets no settings at all, which has to act like an
        // old mode.
        if (!c.settings.empty()) docx.Settings(c.settings);
        EXPECT_EQ(Shape(Import(docx)), c.rows) << c.name;
    }
    // A strict document with mode 15 follows the newer rule as well.
    const Docx strict = Docx(Table({6000}, row, indent)).Settings(CompatSetting("compatibilityMode", 15)).Strict();
    EXPECT_THAT(Shape(Import(strict)), ElementsAre("a@1000+6000"));
}

// No mode is set, so the older rule would give 892. The application entry names the one release
// for which first_cell_margin_rule is false, and the indent is taken as that of the edge.
TEST(TableLayout, OneReleaseOfThisFilterIndentedTheEdge) {
    const Docx docx = Docx(Table({6000}, Row(Cell("a")), Width("tblInd", 1000)))
                          .AppProperties("<Application>QN_DOX 14.0.100.500</Application>");
    EXPECT_THAT(Shape(Import(docx)), ElementsAre("a@1000+6000"));
}

// Positions count from the inner edge of the outer cell, which is 4000 wide less two margins of
// 108. Alignment works as in the text: centred is (3784 - 2000) / 2 = 892. An indent that would
// push the table out is reduced until it fits, 3784 - 2000 = 1784. A table too wide even at 0
// loses the same amount from both columns: 3000 + 1783 is 999 too much, so each gives up 500 and
// 2500 + 1283 remain.
TEST(TableLayout, NestedTablesAreFittedIntoTheirCell) {
    // 3784 twips are free in the cell.
    const std::vector<Case> cases = {
        {"scaled", Table({3000, 3000}, kTwoCells), {"a@0+1892 b@1892+1892"}},
        {"scaled beside its indent", Table({3000, 3000}, kTwoCells, Width("tblInd", 1784)), {"a@1784+770 b@2554+770"}},
        {"left alone", Table({1000, 1000}, kTwoCells, Width("tblInd", 100)), {"a@100+1000 b@1100+1000"}},
        {"centred", Table({1000, 1000}, kTwoCells, Aligned("center")), {"a@892+1000 b@1892+1000"}},
        {"right", Table({1000, 1000}, kTwoCells, Aligned("end")), {"a@1784+1000 b@2784+1000"}},
        {"indented out of the cell",
         Table({1000, 1000}, kTwoCells, Width("tblInd", 5000)),
         {"a@1784+1000 b@2784+1000"}},
        {"and too wide", Table({3000, 1783}, kTwoCells, Width("tblInd", 5000)), {"a@0+2500 b@2500+1283"}},
        {"without widths", Table({}, kTwoCells), {"a@0+1892 b@1892+1892"}},
    };
    for (const Case& c : cases) {
        // The empty paragraph is there because WordprocessingML wants a cell to end with one.
        const Strings rows = ShapeOf(Table({4000}, Row(CellOf(c.table + Paragraph("")))));
        // The first string describes the outer row, which is the same frame for every case, so the
        // comparison starts at the second.
        EXPECT_EQ(Strings(rows.begin() + 1, rows.end()), c.rows) << c.name;
    }
}

TEST(TableLayout, ACellNarrowerThanItsMarginsLeavesOneTwip) {
    // The outer column of 100 is less than its two margins of 108, so the space inside would be
    // negative. The newer mode keeps the outer table at 0 instead of -108.
    const auto in_narrow_cell = [](const std::string& table) { return ModernDocx(Table({100}, Row(CellOf(table)))); };
    const HostView host = Import(in_narrow_cell(Table({3000}, Row(Cell("a")))));
    EXPECT_THAT(Shape(host), ElementsAre("a@0+100", "a@0+1"));
    // The default margins of 108 cannot fit into one twip and are dropped.
    EXPECT_THAT(SideWidths(host.Rows()[1][0].cell.margins), ElementsAre(0, 0, 0, 0));
    // Sharing one twip between two columns gives 0 and 1, the remainder again going to the last.
    // The outer cell's text shows both nested cells, joined by a slash.
    EXPECT_THAT(Shape(Import(in_narrow_cell(Table({0, 0}, kTwoCells)))), ElementsAre("a/b@0+100", "a@0+0 b@0+1"));

    // Nothing is left to take from cells that are mostly border.
    const std::string framed =
        Table({100, 100}, kTwoCells,
              Width("tblInd", 10) + AllBorders(16) + Wrap("tblCellMar", Width("left", 0) + Width("right", 0)));
    // Borders of 16 eighths take 40 twips on each side, 80 of a column's 100, so the columns
    // cannot shrink to the one twip available. The import refuses the document instead of giving a
    // table that does not fit.
    EXPECT_EQ(TryImport(in_narrow_cell(framed).Build()).code, 9);
}

}  // namespace
}  // namespace qn::test
