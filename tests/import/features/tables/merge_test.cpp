/*
 * Writes small tables as WordprocessingML, imports them and checks what horizontal and vertical
 * merges leave of their cells. The expectations use the notation of Shape(), so one string shows
 * the text, left edge, width and joins of each cell in a row. The fixed cases cover widths,
 * borders, text positions and the cutting of cells that gives merged rows equal cell counts.
 * CrookedTables then sends random tables through the same import; ExpectSoundRows checks their
 * positions, and the export must return the same text.
 */
#include <gmock/gmock.h>

#include <random>

#include "support/written_package.h"
#include "table_shape.h"

namespace qn::test {
namespace {

using ::testing::ElementsAre;

// The size is in eighths of a point and the imported width in twentieths, so 8 becomes 20 and 4
// becomes 10 in the checks below.
std::string Border(const std::string& side, int size) {
    return Wrap("tcBorders", Line(side, size));
}

TEST(HorizontalMerge, TheFirstCellTakesTheWidthAndTheRightBorderOfItsRun) {
    const std::string run = Cell("a", kHRestart) + Cell("b", kHContinue) + Cell("c", kHContinue + Border("right", 8));
    // Nothing precedes e, a plain cell precedes g, and nothing continues h, so all four stay
    // ordinary cells with their texts.
    const std::string strays = Cell("e", kHContinue) + Cell("f") + Cell("g", kHContinue) + Cell("h", kHRestart);
    const HostView host = Import(ModernDocx(Table({1000, 1000, 1000, 1000}, Row(run + Cell("d")) + Row(strays))));
    EXPECT_EQ(host.Text(), "a\nd\ne\nf\ng\nh\n");
    EXPECT_THAT(Shape(host), ElementsAre("a@0+3000> <@1000+1000> <@2000+1000 d@3000+1000",
                                         "e@0+1000 f@1000+1000 g@2000+1000 h@3000+1000"));
    EXPECT_EQ(host.Rows()[0][0].cell.border_widths.right, 20);
}

TEST(HorizontalMerge, PositionsFollowInNestedTables) {
    const std::string third = Table({200, 200}, Row(Cell("a", kHRestart) + Cell("gone", kHContinue)));
    const std::string second = Table(
        {900, 900}, Row(CellOf(third + Paragraph("x")) +
                        CellOf(Table({200, 200}, Row(Cell("b", kHRestart) + Cell("", kHContinue))) + Paragraph("y"))));
    // The second copy of third sits in a continuation and vanishes whole, so the a of that table
    // shows up once. The first cell is 2000 + 2000 wide, and the nested tables count from 0 again.
    const std::string outer = Row(CellOf(second + Paragraph(""), kHRestart) + CellOf(third, kHContinue) + Cell("z"));
    EXPECT_THAT(ShapeOf(Table({2000, 2000, 2000}, outer)),
                ElementsAre("a/x/b/y@0+4000> <@2000+2000 z@4000+2000", "a/x@0+900 b/y@900+900", "a@0+400> <@200+200",
                            "b@0+400> <@200+200"));
}

TEST(VerticalMerge, JoinsRowsIntoOneGroup) {
    const std::string rows = Row(Cell("a", kRestart) + Cell("b")) +
                             Row(Cell("c", kContinue + Border("bottom", 8)) + Cell("d")) + Row(Cell("e") + Cell("f"));
    const HostView host = Import(ModernDocx(Table({2000, 2000}, rows, AllBorders(4))));
    EXPECT_THAT(Groups(host), ElementsAre("2x2", "1x2"));
    EXPECT_THAT(Shape(host), ElementsAre("a@0+2000 b@2000+2000", "^@0+2000 d@2000+2000", "e@0+2000 f@2000+2000"));
    // Positions count from 1. a and b with their paragraph marks fill 1 to 4, so the covered cell
    // is the empty range from 5 to 4, and d starts at 5 too.
    EXPECT_EQ(host.Rows()[1][0].first, 5);
    EXPECT_EQ(host.Rows()[1][0].last, 4);
    EXPECT_EQ(host.Rows()[0][0].cell.border_widths.bottom, 20);
}

// Rows of a group need equal cell counts, so a wide cell beside a merge is cut into joined pieces.
// Of a width of 4000, the second piece gets (4000 - 216) / 2 = 1892 and the first keeps 2108. For
// a cell that starts at 2000, the cut is at 4108.
TEST(VerticalMerge, CellsAreSplitUntilTheRowsAgree) {
    const std::string plain = Cell("b") + Cell("c");
    const std::string wide = Cell("w", Span(2));
    const std::string top = Cell("a", kRestart);
    const std::string below = Cell("gone", kContinue);
    // In the last case the cell to cut is itself a continuation, so its second piece is joined
    // both to the left and above.
    const std::vector<std::pair<std::string, Strings>> cases = {
        {Row(top + plain) + Row(below + wide),
         {"a@0+2000 b@2000+2000 c@4000+2000", "^@0+2000 w@2000+4000> <@4108+1892"}},
        {Row(plain + top) + Row(wide + below),
         {"b@0+2000 c@2000+2000 a@4000+2000", "w@0+4000> <@2108+1892 ^@4000+2000"}},
        {Row(wide + top) + Row(wide + below) + Row(plain + below),
         {"w@0+4000> <@2108+1892 a@4000+2000", "w@0+4000> <@2108+1892 ^@4000+2000",
          "b@0+2000 c@2000+2000 ^@4000+2000"}},
        {Row(top + wide) + Row(below + plain),
         {"a@0+2000 w@2000+4000> <@4108+1892", "^@0+2000 b@2000+2000 c@4000+2000"}},
        {Row(Cell("a", kRestart + kHRestart) + Cell("gone", kRestart + kHContinue) + Cell("b")) +
             Row(Cell("gone", kContinue + Span(2)) + Cell("c")),
         {"a@0+4000> <@2000+2000 b@4000+2000", "^@0+2108> <^@2108+1892 c@4000+2000"}},
    };
    for (const auto& [rows, shape] : cases) EXPECT_EQ(ShapeOf(Table({2000, 2000, 2000}, rows)), shape);
}

// The rows have two, three and four cells, so w ends up in three pieces. They share the whole
// width again instead of halving a piece: (3000 - 216) / 3 = 928 for each later one and 1144 for
// the first, which puts the cuts at 2144 and 3072.
TEST(VerticalMerge, ASecondSplitSharesTheWidthAnew) {
    const std::string rows = Row(Cell("a", kRestart) + Cell("w", Span(3))) +
                             Row(Cell("", kContinue) + Cell("b", Span(2)) + Cell("c")) +
                             Row(Cell("", kContinue) + Cell("d") + Cell("e") + Cell("f"));
    EXPECT_EQ(ShapeOf(Table({1000, 1000, 1000, 1000}, rows))[0], "a@0+1000 w@1000+3000> <@2144+928> <@3072+928");
}

TEST(VerticalMerge, ARowOfContinuationsIsRemoved) {
    // The middle row has no text of its own left and goes, yet the merge of a must reach across it
    // to the third row.
    const std::string rows = Row(Cell("a", kRestart) + Cell("b", kRestart)) +
                             Row(Cell("gone", kContinue) + Cell("gone", kContinue)) +
                             Row(Cell("", kContinue) + Cell("c"));
    const HostView host = Import(ModernDocx(Table({1000, 1000}, rows) + Paragraph("after")));
    EXPECT_EQ(host.Text(), "a\nb\nc\nafter\n");
    EXPECT_THAT(Shape(host), ElementsAre("a@0+1000 b@1000+1000", "^@0+1000 c@1000+1000"));
}

TEST(VerticalMerge, AContinuationOfNothingKeepsItsText) {
    // Nothing stands above a, and c follows a cell that starts no merge. b begins at 1000 but e at
    // 1001, so the one unit of the middle column already keeps them from joining.
    const std::string rows = Row(Cell("a", kContinue) + Cell("b", kRestart + Span(2))) +
                             Row(Cell("c", kContinue) + Cell("d") + Cell("e", kContinue));
    const HostView host = Import(ModernDocx(Table({1000, 1, 1000}, rows, AllBorders(4))));
    EXPECT_THAT(Shape(host), ElementsAre("a@0+1000 b@1000+1001", "c@0+1000 d@1000+1 e@1001+1000"));
    EXPECT_EQ(host.Rows()[0][0].cell.border_widths.top, 10);
    EXPECT_EQ(host.Rows()[1][2].cell.border_widths.top, 0);
}

TEST(VerticalMerge, RowsThatCannotAgreeOnlyLoseTheBorder) {
    const std::string top = Cell("a", kRestart);
    // The cell before the second merge is itself merged. Scaled to the table's width, the second column keeps none.
    const HostView merged_neighbour =
        Import(ModernDocx(Table({10000, 1, 10000, 10000},
                                Row(top + Cell("b") + Cell("c", kRestart) + Cell("d")) +
                                    Row(Cell("gone", kContinue) + Cell("e", kContinue + Span(2)) + Cell("f")),
                                AllBorders(4) + Width("tblW", 3000))));
    // c and e share their edges, but two cells precede c and one precedes e. That one belongs to
    // the merge of a and is not cut, so c and e stay separate. f is cut all the same, (1000 - 216)
    // / 2 = 392, because the merge of a needs four cells in both rows.
    EXPECT_THAT(Shape(merged_neighbour), ElementsAre("a@0+1000 b@1000+0 c@1000+1000 d@2000+1000",
                                                     "^@0+1000 e@1000+1000 f@2000+1000> <@2608+392"));
    EXPECT_EQ(merged_neighbour.Rows()[0][2].cell.border_widths.bottom, 0);
    EXPECT_EQ(merged_neighbour.Rows()[1][1].cell.border_widths.top, 0);

    // The cells before the second merge could be made to agree, but not those after it.
    const std::string rows = Row(top + Cell("b", Span(2)) + Cell("c", kRestart) + Cell("d")) +
                             Row(Cell("gone", kContinue) + Cell("e") + Cell("f") + Cell("g", kContinue));
    // Cutting b would line up c and g, but no cell follows g to match d. So b stays whole, and the
    // merge of a holds because both rows have four cells as they are.
    EXPECT_THAT(
        ShapeOf(Table({1000, 1000, 1000, 1000, 1000}, rows)),
        ElementsAre("a@0+1000 b@1000+2000 c@3000+1000 d@4000+1000", "^@0+1000 e@1000+1000 f@2000+1000 g@3000+1000"));
}

TEST(VerticalMerge, AGroupNeverOutgrowsABlock) {
    const std::string text(1000, 'x');
    // The first row has 2 + 1001 characters and each later one 1001, as its covered cell is empty.
    // 65 rows make 1003 + 64 * 1001 = 65067; the next row no longer fits the block.
    const std::string rows = Row(Cell("a", kRestart) + Cell(text)) + Repeat(Row(Cell("c", kContinue) + Cell(text)), 99);
    const HostView host = Import(ModernDocx(Table({1000, 1000}, rows)));
    EXPECT_THAT(Groups(host), ElementsAre("65x2"));
    ASSERT_EQ(host.Rows().size(), 100U);
    // A new group needs a top cell of its own, so the text c comes back here and the row after it
    // joins this cell.
    EXPECT_EQ(Shape(host)[65], "c@0+1000 " + text + "@1000+1000");
    EXPECT_EQ(Shape(host)[66], "^@0+1000 " + text + "@1000+1000");
}

TEST(VerticalMerge, RowsAreNotPaddedWithoutEnd) {
    const auto groups = [](std::size_t cells) {
        const std::string rows =
            Row(Cell("a", kRestart) + Cell("b")) + Row(Cell("", kContinue) + Repeat(Cell("c"), cells - 1));
        return Groups(Import(ModernDocx(Table(std::vector<int>(300, 100), rows))));
    };
    // Up to 256 cells, the first row is padded to match the second. At 257 both stay as they are
    // and form separate groups.
    EXPECT_THAT(groups(256), ElementsAre("2x256"));
    EXPECT_THAT(groups(257), ElementsAre("1x2", "1x257"));
}

// Makes tables whose grids, spans and merges have nothing to do with each other.
class CrookedTables {
public:
    explicit CrookedTables(unsigned seed) : random_(seed) {}

    // Fills kept, so it must run before kept is read. Grid, rows and cells are drawn
    // independently: the grid may be empty and a row may have no cells.
    std::string Make(int depth = 0, bool may_be_covered = false) {
        std::vector<int> grid(Below(7));
        // Two of the last width overflow a signed 32-bit sum. Only one draw in nine can reach it.
        for (int& width : grid) width = std::array{0, 1, 500, 1000, 1000, 1000, 2000000000}[Below(OneIn(9) ? 7 : 6)];
        std::string rows;
        for (unsigned row = 1 + Below(7); row > 0; --row) {
            std::string cells;
            for (unsigned cell = Below(7); cell > 0; --cell) cells += MakeCell(depth, may_be_covered);
            rows += Row(cells, OneIn(8) ? R"(<w:gridBefore w:val=")" + std::to_string(Below(4)) + R"("/>)" : "");
        }
        return Table(grid, rows, (OneIn(4) ? Width("tblW", Below(5000)) : "") + (OneIn(2) ? AllBorders(4) : ""));
    }

    Strings kept;  // the texts that no merge may take, in order

private:
    // The limit is a divisor and must not be 0.
    unsigned Below(unsigned limit) { return static_cast<unsigned>(random_() % limit); }
    bool OneIn(unsigned chances) { return Below(chances) == 0; }

    std::string MakeCell(int depth, bool may_be_covered) {
        std::string properties = OneIn(8) ? Width("tcW", Below(3000)) : "";
        if (OneIn(4)) properties += Span(Below(4));
        if (OneIn(3)) properties += OneIn(2) ? kHRestart : kHContinue;
        if (!OneIn(3)) properties += OneIn(3) ? kRestart : kContinue;
        // Looks for a merge element without attributes. The flag is set but never cleared, so it
        // also holds for the tables nested in this cell, whose texts would vanish with it.
        may_be_covered |= properties.find("Merge/>") != std::string::npos;

        // The nested table is made before this cell takes its number, just as its XML precedes the
        // paragraph, so kept follows the order of the document.
        std::string content = depth < 3 && OneIn(20) ? Make(depth + 1, may_be_covered) : "";
        if (OneIn(4)) return CellOf(content + (OneIn(2) ? Paragraph("") : ""), properties);
        // The brackets keep a search for [1] from matching inside [11].
        const std::string text = "[" + std::to_string(++cells_) + "]";
        if (!may_be_covered) kept.push_back(text);
        return CellOf(content + Paragraph(text), properties);
    }

    std::minstd_rand random_;
    int cells_ = 0;
};

// Needs at least one cell in each row. A failed assertion leaves only this function, which is why
// the caller's loop tests HasFailure() before the next seed.
void ExpectSoundRows(const HostView& host) {
    for (const std::vector<CellInfo>& row : host.Rows()) {
        int next = row.front().first;
        for (const CellInfo& cell : row) {
            const bool covered = (cell.flags & (HostCellRecord::kJoinedLeft | HostCellRecord::kJoinedAbove)) != 0;
            ASSERT_EQ(cell.first, next);
            // Covered cells, and no others, have an empty range, so next stays where it is behind
            // them: 4 + 1 gives 5 again.
            ASSERT_EQ(cell.last + 1 == cell.first, covered);
            ASSERT_TRUE(covered || host.Block().text.at(cell.last - 1U) == kParagraphEnd);
            ASSERT_GE(cell.width, 0);
            next = cell.last + 1;
        }
    }
}

TEST(CrookedTables, KeepTheTextOfUncoveredCellsBothWays) {
    for (unsigned seed = 1; seed <= 150 && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        CrookedTables tables(seed);
        const HostView host = Import(ModernDocx(tables.Make()));
        ExpectSoundRows(host);

        std::string text = host.Text();
        std::size_t position = 0;
        for (const std::string& kept : tables.kept) {
            // Searching on from the last match checks the order as well as the presence.
            position = text.find(kept, position);
            ASSERT_NE(position, std::string::npos) << kept;
        }
        std::erase(text, '\n');
        EXPECT_EQ(Export(host.Raw()).Body().Text(), text);
    }
}

}  // namespace
}  // namespace qn::test
