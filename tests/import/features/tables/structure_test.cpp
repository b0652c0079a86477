/*
 * Checks how tables become row groups, nested rows and text blocks on import. The first tests read
 * small tables back through Shape() and Groups(): plain and empty rows, wrappers, empty cells,
 * nesting and separate stories. The later ones go past the limits, with more than a hundred nested
 * levels and with rows that hold more characters or runs than one block. For those, the helpers
 * gather cell texts and edges over all blocks, so that a row continued in several blocks can be
 * compared with its source.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "support/fields.h"
#include "support/written_package.h"
#include "table_shape.h"

namespace qn::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

// Cuts the XML of a one-cell table at the end of its cell and repeats the halves around x, so the
// depth costs no recursion and no repeated copying. For a depth of 2 this gives two openings, x,
// then twice a closing with an empty paragraph, which ends the cell around it.
std::string Nested(int depth) {
    const std::string table = Table({2000}, Row(CellOf("")));
    const std::size_t content = table.find("</w:tc>");
    return Repeat(table.substr(0, content), depth) + Paragraph("x") +
           Repeat(table.substr(content) + Paragraph(""), depth);
}

TEST(TableStructure, EachPlainRowIsAGroupOfItsOwn) {
    const HostView host =
        Import(ModernDocx(Table({2000, 2000}, Row(Cell("a") + Cell("b")) + Row(Cell("c") + Cell("d")), AllBorders(4))));
    EXPECT_EQ(host.Text(), "a\nb\nc\nd\n");
    EXPECT_THAT(Groups(host), ElementsAre("1x2", "1x2"));
    EXPECT_THAT(Shape(host), ElementsAre("a@0+2000 b@2000+2000", "c@0+2000 d@2000+2000"));

    // d is the seventh character of the text and its paragraph mark the eighth, counted from 1.
    const CellInfo last = host.Rows()[1][1];
    EXPECT_EQ(last.first, 7);
    EXPECT_EQ(last.last, 8);
    EXPECT_THAT(SideWidths(last.cell.border_widths), ElementsAre(10, 10, 10, 10));
    // The side margins and the border width add up to 98 + 10 = 108.
    EXPECT_THAT(SideWidths(last.cell.margins), ElementsAre(98, 0, 98, 0));
    EXPECT_EQ(last.cell.border_colors.top, kHostAutoColor);
    EXPECT_EQ(last.cell.shading, kHostNoBackground);
    EXPECT_EQ(last.cell.row_flags, HostCellFormat::kMaySplit | HostCellFormat::kNotHeaderRow);
    // The four cells are formatted alike and share a single entry.
    EXPECT_EQ(host.Block().cell_formats.size(), 1U);
}

// A row without cells adds neither text nor a group, and a table that has nothing else leaves no
// trace, not even a paragraph mark.
TEST(TableStructure, RowsWithoutCellsAreLeftOut) {
    const HostView host =
        Import(ModernDocx(Table({1000, 1000}, Row(Cell("a") + Cell("b")) + Row("") + Row(Cell("c") + Cell("d"))) +
                          Table({1000}, Row("")) + Table({1000}, "")));
    EXPECT_EQ(host.Text(), "a\nb\nc\nd\n");
    EXPECT_THAT(Groups(host), ElementsAre("1x2", "1x2"));
}

TEST(TableStructure, RowsAndCellsInWrappersCount) {
    const auto control = [](const std::string& content) {
        return Wrap("sdt", "<w:sdtPr/>" + Wrap("sdtContent", content));
    };
    // The wrappers appear both around cells and around rows, and their property elements must not
    // be taken for content.
    const std::string row = Row(control(Cell("a")) + Wrap("customXml", "<w:customXmlPr/>" + Cell("b")));
    const Docx docx = ModernDocx(Table({1000, 1000}, control(row) + Wrap("customXml", row)));
    EXPECT_THAT(Shape(Import(docx)), ElementsAre("a@0+1000 b@1000+1000", "a@0+1000 b@1000+1000"));
    EXPECT_EQ(Shape(Import(Docx(docx).Strict())), Shape(Import(docx)));
}

TEST(TableStructure, EveryCellKeepsAParagraphMark) {
    // Both paragraphs of the second cell are hidden together with their text, yet one mark has to
    // remain, since a cell's range ends with a paragraph mark.
    const std::string hidden = Wrap("p", TextRun("secret", "<w:vanish/>"));
    const HostView host =
        Import(ModernDocx(Table({1000, 1000, 1000}, Row(CellOf("") + CellOf(hidden + hidden) + Cell("c")))));
    EXPECT_EQ(host.Text(), "\n\nc\n");
    EXPECT_THAT(Shape(host), ElementsAre("@0+1000 @1000+1000 c@2000+1000"));
}

TEST(TableStructure, NestedGroupsFollowTheGroupThatHoldsThem) {
    // The outer row comes first, then the rows nested in its cells from left to right, and only
    // then the next outer row with c.
    const std::string inner = Table({500}, Row(Cell("x")) + Row(Cell("y")));
    const std::string rows = Row(CellOf(inner + Paragraph("")) + CellOf(inner + Paragraph("b"))) + Row(Cell("c"));
    const HostView host = Import(ModernDocx(Table({2000, 2000}, rows)));
    // Only an empty paragraph after a nested table goes.
    EXPECT_THAT(Shape(host),
                ElementsAre("x/y@0+2000 x/y/b@2000+2000", "x@0+500", "y@0+500", "x@0+500", "y@0+500", "c@0+2000"));
}

TEST(TableStructure, ADrawingKeepsTheParagraphAfterANestedTable) {
    const std::string box =
        R"(<w:p><w:r><w:pict><v:rect style="position:absolute;margin-left:5pt;margin-top:5pt;width:50pt;height:50pt"><v:textbox>)" +
        Wrap("txbxContent", Paragraph("box")) + "</v:textbox></v:rect></w:pict></w:r></w:p>";
    // The last paragraph has no text, but the shape is anchored in it. It stays as the second
    // mark, while the text inside the box is not part of the story's text.
    const HostView host = Import(ModernDocx(Table({2000}, Row(CellOf(Table({500}, Row(Cell("x"))) + box)))));
    EXPECT_EQ(host.Text(), "x\n\n");
    EXPECT_EQ(host.PositionedObjects().size(), 1U);
}

TEST(TableStructure, EachStoryHasItsOwnShapes) {
    // The tables of both stories have the same element number.
    const std::string section = R"(<w:sectPr><w:headerReference w:type="default" r:id="head"/></w:sectPr>)";
    // If shapes were looked up by element number alone, the header's table could take the widths
    // of the one in the body. Different widths, 1000 and 700, would show such a mix-up.
    const HostView host = Import(ModernDocx(Table({1000, 1000}, Row(Cell("a") + Cell("b"))) + section)
                                     .Header("head", "<w:p/>" + Table({700}, Row(Cell("x")) + Row(Cell("y")))));
    EXPECT_THAT(Shape(host), ElementsAre("a@0+1000 b@1000+1000"));
    EXPECT_THAT(Shape(host.Story(HeaderFooterKind::defaultHeader)), ElementsAre("x@0+700", "y@0+700"));
}

TEST(TableStructure, NestingEndsAtAHundredLevels) {
    EXPECT_EQ(Import(ModernDocx(Nested(100))).Rows().size(), 100U);
    // The deeper tables still import, but add no rows.
    for (const int depth : {101, 5000}) EXPECT_EQ(Import(ModernDocx(Nested(depth))).Rows().size(), 100U) << depth;
}

TEST(TableStructure, TablesDeeperThanAHundredLevelsGoOnAsTheTextOfTheDeepestCell) {
    // Each level has a cell of its own text before the one that holds the next level, in rows and wrappers.
    std::string content = Paragraph("end");
    // Builds from the inside out, so level 1 is added last and becomes the outermost table. Even
    // levels have their row in a wrapper, which must not upset the count of levels.
    for (int level = 103; level >= 1; --level) {
        const std::string text = std::to_string(level);
        const std::string row = Row(Cell(text) + CellOf(Paragraph(text + "+") + content));
        content = Table({1000, 2000}, level % 2 == 0 ? Wrap("customXml", row) : row) + Paragraph("");
    }
    const HostView host = Import(ModernDocx(content));

    std::string text;
    for (int level = 1; level <= 103; ++level) text += std::to_string(level) + "\n" + std::to_string(level) + "+\n";
    // Behind "end", the paragraphs that followed the three deepest tables.
    EXPECT_EQ(host.Text(), text + "end\n\n\n\n");
    const auto rows = host.Rows();
    ASSERT_EQ(rows.size(), 100U);
    ASSERT_EQ(rows.back().size(), 2U);
    // Nested rows follow the row that holds them, so the last one is level 100. Its second cell
    // takes in the cells of levels 101 to 103 as plain paragraphs.
    EXPECT_EQ(rows.back()[0].text, "100\n");
    EXPECT_EQ(rows.back()[1].text, "100+\n101\n101+\n102\n102+\n103\n103+\nend\n\n\n\n");
}

// Paragraphs of 50 characters, numbered so that their order shows: the XML of a cell, and its text.
struct LongCell {
    std::string xml;
    std::string text;
};

// A line is 45 letters and five digits, which holds for counts up to 90000. With its paragraph
// mark it takes 51 characters, so 2000 lines make 102000.
LongCell Lines(char letter, int count) {
    LongCell cell;
    for (int number = 0; number < count; ++number) {
        const std::string line = std::string(45, letter) + std::to_string(10000 + number);
        cell.xml += Paragraph(line);
        cell.text += line + '\n';
    }
    return cell;
}

// As Lines, with a bookmark before each character: an empty run of its own, so that the runs outnumber the characters.
LongCell MarkedLines(char letter, int count) {
    const LongCell lines = Lines(letter, count);
    LongCell marked{.text = lines.text};
    int id = 0;
    std::string runs;
    for (const char character : lines.text) {
        // The paragraph is written when its mark comes up, so this relies on the text ending with
        // one, as that of Lines does.
        if (character == '\n') {
            marked.xml += Wrap("p", runs);
            runs.clear();
        } else {
            runs += Bookmark(id, "m" + std::to_string(id)) + TextRun(std::string(1, character));
            ++id;
        }
    }
    return marked;
}

// The text of every cell of every row, in all blocks.
Strings CellTexts(const HostView& host) {
    Strings texts;
    for (const std::vector<CellInfo>& row : host.Rows()) {
        for (const CellInfo& cell : row) texts.push_back(cell.text);
    }
    return texts;
}

// "left+width" of every cell, each once.
Strings CellEdges(const HostView& host) {
    // The set drops the repeats of a continued row and sorts the edges as text, not as numbers.
    // Expected lists have to be in that order too.
    std::set<std::string> edges;
    for (const std::vector<CellInfo>& row : host.Rows()) {
        for (const CellInfo& cell : row)
            edges.insert(std::to_string(cell.left.Get()) + "+" + std::to_string(cell.width.Get()));
    }
    return {edges.begin(), edges.end()};
}

// The text of the cells at each left edge, joined over all rows, from left to right.
Strings ColumnTexts(const HostView& host) {
    // The map orders the columns by number. Cells of a nested table with the same left edge would
    // end up in the same column as the cell around them.
    std::map<std::int32_t, std::string> columns;
    for (const std::vector<CellInfo>& row : host.Rows()) {
        for (const CellInfo& cell : row) columns[cell.left.Get()] += cell.text;
    }
    Strings texts;
    for (const auto& [left, text] : columns) texts.push_back(text);
    return texts;
}

std::string WithoutParagraphEnds(std::string text) {
    std::erase(text, '\n');
    return text;
}

TEST(TableStructure, ARowLongerThanABlockGoesOnInRowsOfItsCells) {
    const LongCell a = Lines('a', 2000);
    // Each of these cells has 800 * 51 = 40800 characters and would fit a block by itself, but the
    // three together make 122400.
    const LongCell b = Lines('b', 800);
    const LongCell c = Lines('c', 800);
    const LongCell d = Lines('d', 800);
    // Fewer characters than a block holds, but more runs than it counts.
    const LongCell marked = MarkedLines('m', 700);
    struct Case {
        const char* name;
        std::string body;
        std::string text;
        Strings edges;    // those of the source's cells
        Strings columns;  // none for a nested table, whose text is also that of the cell that holds it
    };
    const Case cases[] = {
        {"one cell", Table({2000}, Row(CellOf(a.xml))) + Paragraph("end"), a.text + "end\n", {"0+2000"}, {a.text}},
        {"cells",
         Table({1000, 2000, 3000}, Row(CellOf(b.xml) + CellOf(c.xml) + CellOf(d.xml))) + Paragraph("end"),
         b.text + c.text + d.text + "end\n",
         {"0+1000", "1000+2000", "3000+3000"},
         {b.text, c.text, d.text}},
        {"nested",
         Table({4000}, Row(CellOf(Paragraph("out") + Table({2000}, Row(CellOf(a.xml))) + Paragraph("")))) +
             Paragraph("end"),
         "out\n" + a.text + "end\n",
         {"0+2000", "0+4000"},
         {}},
        // A merge cannot hold the long row, so the continuations stay cells of their own.
        {"vertical merge",
         Table({2000, 2000}, Row(Cell("top", kRestart) + Cell("a1")) + Row(Cell("", kContinue) + CellOf(a.xml)) +
                                 Row(Cell("", kContinue) + Cell("a3"))) +
             Paragraph("end"),
         "top\na1\n\n" + a.text + "\na3\nend\n",
         {"0+2000", "2000+2000"},
         {"top\n\n\n", "a1\n" + a.text + "a3\n"}},
        // Here the merge holds, and the continued row has nothing to show of it.
        {"vertical merge of many runs",
         Table({2000, 2000}, Row(Cell("top", kRestart) + Cell("a1")) + Row(Cell("", kContinue) + CellOf(marked.xml))) +
             Paragraph("end"),
         "top\na1\n" + marked.text + "end\n",
         {"0+2000", "2000+2000"},
         {"top\n", "a1\n" + marked.text}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Docx docx = ModernDocx(test.body);
        const HostView host = Import(docx);
        EXPECT_GT(host.Document().blocks.size(), 1U);
        EXPECT_EQ(host.Text(), test.text);
        EXPECT_THAT(CellEdges(host), ElementsAreArray(test.edges));
        // A continued row shows only the cells that have text in its block.
        EXPECT_THAT(CellTexts(host), Each(Not(IsEmpty())));

        if (!test.columns.empty()) {
            EXPECT_THAT(ColumnTexts(host), ElementsAreArray(test.columns));
        }
        // Wherever the row was divided, the export must put it together again with no text lost or
        // repeated.
        EXPECT_EQ(RoundTrip(docx).Body().Text(), WithoutParagraphEnds(test.text));
        EXPECT_EQ(SecondTripChange(docx), "");
    }
}

TEST(TableStructure, SeventyThousandLevelsGoOnInEveryBlock) {
    const HostView host = Import(ModernDocx(Nested(70000)));
    // The 69900 levels below the hundredth leave only the empty paragraphs behind their tables.
    // That text is too long for one block, and as all of it lies in the deepest cell, each block
    // has to repeat the rows of all 100 levels around it.
    EXPECT_EQ(host.Text(), "x\n" + std::string(69900, '\n'));
    std::vector<std::size_t> groups;
    for (const HostTextBlock& block : host.Document().blocks) groups.push_back(block.row_groups.size());
    EXPECT_GT(groups.size(), 1U);
    EXPECT_THAT(groups, Each(100U));
}

}  // namespace
}  // namespace qn::test
