/*
 * Checks the formatting that table cells receive from the table style, its conditional bands, the
 * table, row exceptions and the cell itself. The tests compose WordprocessingML from small string
 * helpers, import it and read the cells back by row and column through Rows(). BandMap condenses a
 * whole table into letters, so band placement and precedence can be compared as text. Four-sided
 * values are listed as left, top, right, bottom. Border sizes go in as eighths of a point and come
 * out in twips, a factor of 2.5, so 8 becomes 20.
 */
#include <gmock/gmock.h>

#include "table_shape.h"

namespace qn::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// The colour is written as RRGGBB; the host value has red in the lowest byte, so 000080 is read
// back as 0x800000.
std::string Fill(const std::string& rgb) {
    return R"(<w:shd w:val="clear" w:fill=")" + rgb + R"("/>)";
}

std::string Band(const std::string& type, const std::string& properties) {
    return R"(<w:tblStylePr w:type=")" + type + R"(">)" + properties + "</w:tblStylePr>";
}

// The numbers say how many rows or columns make up one band before the next begins.
std::string BandSizes(int rows, int columns) {
    return Wrap("tblPr", R"(<w:tblStyleRowBandSize w:val=")" + std::to_string(rows) +
                             R"("/><w:tblStyleColBandSize w:val=")" + std::to_string(columns) + R"("/>)");
}

// The bits are hexadecimal: 0020 first row, 0040 last row, 0080 first column, 0100 last column.
// The next two work the other way round: 0200 turns the row bands off and 0400 the column bands.
// So 04A0 asks for the first row, the first column and row bands.
std::string Look(const std::string& bits) {
    return R"(<w:tblLook w:val=")" + bits + R"("/>)";
}

std::string Cells(std::size_t rows, std::size_t columns) {
    return Repeat(Row(Repeat(Cell("x"), columns)), rows);
}

// The table refers to the style by the id T. Passing another type keeps the id but makes it a
// style that must not format tables.
HostView ImportStyled(const std::string& style, const std::string& rows, const std::string& properties,
                      const std::string& type = "table") {
    return Import(
        Docx(Table({}, rows, R"(<w:tblStyle w:val="T"/>)" + properties))
            .Styles(R"(<w:style w:styleId="T" w:type=")" + type + R"("><w:name w:val="T"/>)" + style + "</w:style>"));
}

// Each band is shaded with its letter as the blue part; a line of letters for each row.
Strings BandMap(const std::string& sizes, const std::string& rows, const std::string& look) {
    std::string style = sizes;
    // The bands are written from strongest to weakest, with wholeTable last. If a later entry in
    // the style simply replaced an earlier one, every cell would show a dot, so the results prove
    // that the kind of band decides and not its position.
    for (const auto& [band, letter] : std::vector<std::pair<const char*, const char*>>{{"seCell", "34"},
                                                                                       {"swCell", "33"},
                                                                                       {"neCell", "32"},
                                                                                       {"nwCell", "31"},  // 4 3 2 1
                                                                                       {"lastRow", "42"},
                                                                                       {"firstRow", "54"},
                                                                                       {"lastCol", "52"},
                                                                                       {"firstCol", "4C"},  // B T R L
                                                                                       {"band2Vert", "56"},
                                                                                       {"band1Vert", "76"},
                                                                                       {"band2Horz", "48"},
                                                                                       {"band1Horz", "68"},  // V v H h
                                                                                       {"wholeTable", "2E"}}) {
        style += Band(band, Wrap("tcPr", Fill(std::string("FFFF") + letter)));
    }
    Strings map;
    for (const std::vector<CellInfo>& row : ImportStyled(style, rows, Look(look)).Rows()) {
        std::string& line = map.emplace_back();
        // A fill of FFFF54 is stored as 0x54FFFF; the shift leaves 0x54, the letter T.
        for (const CellInfo& cell : row) line += static_cast<char>(cell.cell.shading >> 16);
    }
    return map;
}

TEST(TableStyle, EachCellGetsItsBands) {
    // Row bands start counting below the first row, so the second row is h, the first band, and
    // not H.
    EXPECT_THAT(BandMap(BandSizes(1, 1), Cells(5, 2), "04A0"), ElementsAre("1T", "Lh", "LH", "Lh", "LH"));
    // Corners beat rows, rows and edge columns beat bands, and column bands beat row bands. Column
    // bands start after the first column, hence v, V, v between L and R.
    EXPECT_THAT(BandMap(BandSizes(1, 1), Cells(3, 5), "01E0"), ElementsAre("1TTT2", "LvVvR", "3BBB4"));
    EXPECT_THAT(BandMap(BandSizes(2, 1), Cells(5, 1), "0400"), ElementsAre("h", "h", "H", "H", "h"));
    // A column band of 7 is cut to 3: three v, three V, and v again for the last column.
    EXPECT_THAT(BandMap(BandSizes(1, 7), Cells(2, 7), "0200"), Each("vvvVVVv"));
    // The look allows both kinds of band, but a style that gives no band sizes gets none.
    EXPECT_THAT(BandMap("", Cells(2, 2), "0000"), Each(".."));
    // The last column is that of each row, and the last row the last with cells.
    EXPECT_THAT(BandMap("", Cells(1, 2) + Cells(1, 3) + Cells(1, 2) + Row(""), "0140"), ElementsAre(".R", "..R", "B4"));

    // This row brings its own look: first column, no bands. It is left out of the count as well,
    // so the row after it is H as if it followed the first row directly.
    const std::string unbanded = Wrap("tr", Wrap("tblPrEx", Look("0680")) + Cell("x") + Cell("x"));
    EXPECT_THAT(BandMap(BandSizes(1, 1), Cells(1, 2) + unbanded + Cells(2, 2), "0400"),
                ElementsAre("hh", "L.", "HH", "hh"));
}

TEST(TableStyle, BandsFormatTheTextAndTheRow) {
    const std::string style =
        Wrap("rPr", "<w:i/>") +
        Band("firstRow", Wrap("rPr", "<w:b/>") + Wrap("trPr", "<w:tblHeader/>") + Wrap("tcPr", Fill("000080")));
    const std::string rows = Row(Cell("head")) + Row(Cell("body"));
    // No look is given, yet the first row still gets its band.
    const HostView host = ImportStyled(style, rows, "");
    // The white is derived: the style sets no text colour, and automatic text on 000080 becomes
    // white.
    EXPECT_EQ(host.RunWith("head").color, 0xFFFFFFU);
    EXPECT_EQ(host.RunWith("head").font.weight, FontRec::kBold);
    EXPECT_EQ(host.RunWith("body").color, kHostAutoColor);
    EXPECT_EQ(host.RunWith("body").font.weight, FontRec::kRegular);
    // The italic of the style itself reaches all rows, while bold comes only from the band.
    EXPECT_EQ(host.RunWith("body").font.italic, 1);
    EXPECT_NE(host.Rows()[0][0].cell.row_flags & HostCellFormat::kHeaderRow, 0);
    EXPECT_EQ(host.Rows()[1][0].cell.row_flags & HostCellFormat::kHeaderRow, 0);

    // The same id on a paragraph style gives the table nothing.
    EXPECT_EQ(ImportStyled(style, rows, "", "paragraph").RunWith("head").font.italic, 0);
}

TEST(TableStyle, ABandHasItsOwnOutlineAndInsideBorders) {
    const std::string borders =
        Wrap("tcPr", Wrap("tcBorders", Line("left", 2) + Line("top", 4) + Line("right", 6) + Line("bottom", 8) +
                                           Line("insideH", 10) + Line("insideV", 12)));
    const auto rows = ImportStyled(BandSizes(2, 2) + Band("band2Horz", borders), Cells(5, 2), Look("0400")).Rows();
    // The second row band covers rows 2 and 3 and is framed like a small table. Its top left cell
    // has the outer left and top, 2 and 4 eighths giving 5 and 10, and inside lines right and
    // below, 12 and 10 giving 30 and 25.
    EXPECT_THAT(SideWidths(rows[2][0].cell.border_widths), ElementsAre(5, 10, 30, 25));
    // The opposite corner takes the inside lines at left and top and the outer ones at right and
    // bottom.
    EXPECT_THAT(SideWidths(rows[3][1].cell.border_widths), ElementsAre(30, 25, 15, 20));

    const auto columns = ImportStyled(BandSizes(2, 2) + Band("band2Vert", borders), Cells(2, 5), Look("0200")).Rows();
    // Column bands work alike: columns 2 and 3 form the frame over both rows.
    EXPECT_THAT(SideWidths(columns[0][2].cell.border_widths), ElementsAre(5, 10, 30, 25));
    EXPECT_THAT(SideWidths(columns[1][3].cell.border_widths), ElementsAre(30, 25, 15, 20));
}

TEST(CellFormat, BordersComeFromTheCellThenTheRowTheTableAndItsStyle) {
    const std::string own = Wrap("tcBorders", Line("left", 8, "none") + Line("top", 8, "nil") +
                                                  R"(<w:right w:val="single" w:sz="8" w:color="FF0000"/>)");
    const std::string exception = Wrap("tblPrEx", Wrap("tblBorders", Line("bottom", 12)));
    const std::string rows = Row(Cell("a", own) + Cell("b")) + Wrap("tr", exception + Cell("c") + Cell("d"));
    const std::string table = Wrap("tblBorders", Line("left", 4) + Line("top", 4) + Line("insideH", 4, "none"));
    const auto cells = ImportStyled(Wrap("tblPr", AllBorders(2)), rows, table).Rows();
    // In the cell, "none" lets the table's left border of 10 through, while "nil" removes the top
    // one. In the table, "none" for insideH does hide the 5 of the style, so the bottom is 0.
    EXPECT_THAT(SideWidths(cells[0][0].cell.border_widths), ElementsAre(10, 0, 20, 0));
    // The left side stays at the style's 5 although the neighbour has 20 on the shared edge; each
    // cell keeps its own record.
    EXPECT_THAT(SideWidths(cells[0][1].cell.border_widths), ElementsAre(5, 10, 5, 0));
    // The bottom border of 30 comes from the row's exception.
    EXPECT_THAT(SideWidths(cells[1][0].cell.border_widths), ElementsAre(10, 0, 5, 30));
    EXPECT_EQ(cells[0][0].cell.border_colors.right, 0x0000FFU);
}

TEST(CellFormat, MarginsAreLayeredSideBySide) {
    const std::string exception = Wrap("tblPrEx", Wrap("tblCellMar", Width("right", 30)));
    const std::string rows =
        Wrap("tr", exception + Cell("a", Wrap("tcMar", Width("top", 40))) + Cell("b")) + Row(Cell("c"));
    const auto cells = ImportStyled(Wrap("tblPr", Wrap("tblCellMar", Width("left", 5) + Width("bottom", 10))), rows,
                                    Wrap("tblCellMar", Width("left", 20)))
                           .Rows();
    // Every side comes from another layer: left from the table over the style's 5, top from the
    // cell, right from the row exception, bottom from the style.
    EXPECT_THAT(SideWidths(cells[0][0].cell.margins), ElementsAre(20, 40, 30, 10));
    EXPECT_THAT(SideWidths(cells[0][1].cell.margins), ElementsAre(20, 0, 30, 10));
    // The exception ends with its row, so the right margin is back at the default of 108.
    EXPECT_THAT(SideWidths(cells[1][0].cell.margins), ElementsAre(20, 0, 108, 10));
}

TEST(CellFormat, RowPropertiesAndAlignmentStayWhereTheyAreGiven) {
    const std::string row = R"(<w:cantSplit/><w:tblHeader/><w:trHeight w:val="400" w:hRule="exact"/>)";
    const std::string cells = Cell("a", R"(<w:vAlign w:val="bottom"/>)") + Cell("b", R"(<w:vAlign w:val="center"/>)");
    const auto rows =
        Import(Docx(Table({}, Row(cells, row) + Row(Cell("c", R"(<w:vAlign w:val="odd"/>)")), Fill("FF0000")))).Rows();
    // The host has no separate row record here: the second cell carries the flags and the height
    // of its row too.
    EXPECT_EQ(rows[0][1].cell.row_flags, HostCellFormat::kCannotSplit | HostCellFormat::kHeaderRow);
    EXPECT_EQ(rows[0][1].cell.min_row_height, 400);
    EXPECT_EQ(rows[0][0].cell.vertical_alignment, HostVerticalAlignment::bottom);
    EXPECT_EQ(rows[0][1].cell.vertical_alignment, HostVerticalAlignment::center);
    // An unknown alignment falls back to top.
    EXPECT_EQ(rows[1][0].cell.vertical_alignment, HostVerticalAlignment::top);
    EXPECT_EQ(rows[1][0].cell.min_row_height, 0);
    // Shading given in the table's own properties does not become the background of its cells.
    EXPECT_EQ(rows[1][0].cell.shading, kHostNoBackground);
}

TEST(CellFormat, LengthsAreLimitedToTheirFields) {
    const std::string cell = Cell("a", Wrap("tcBorders", Line("top", 100000) + Line("bottom", -8)) +
                                           Wrap("tcMar", Width("top", -5) + Width("right", 70000)));
    const HostCellFormat format =
        Import(Docx(Table({}, Row(cell, R"(<w:trHeight w:val="70000"/>)")))).Rows()[0][0].cell;
    // 100000 eighths would be 250000 twips and are held at 32767; a negative width becomes 0.
    EXPECT_THAT(SideWidths(format.border_widths), ElementsAre(0, 32767, 0, 0));
    // Negative margins become 0 as well. The left side is not given and keeps 108.
    EXPECT_THAT(SideWidths(format.margins), ElementsAre(108, 0, 32767, 0));
    EXPECT_EQ(format.min_row_height, 32767);
}

TEST(CellFormat, AutomaticTextTurnsWhiteOnlyInDarkCells) {
    const std::string dark =
        CellOf(Wrap("p", TextRun("auto") + TextRun("red", R"(<w:color w:val="FF0000"/>)")), Fill("000080"));
    const HostView host = Import(Docx(Table({}, Row(Cell("before") + dark + Cell("grey", Fill("808080"))))));
    EXPECT_EQ(host.RunWith("before").color, kHostAutoColor);
    // White is used only inside the dark cell and only for automatic text; an explicit red stays
    // red, and 808080 does not count as dark.
    EXPECT_EQ(host.RunWith("auto").color, 0xFFFFFFU);
    EXPECT_EQ(host.RunWith("red").color, 0x0000FFU);
    EXPECT_EQ(host.RunWith("grey").color, kHostAutoColor);
}

}  // namespace
}  // namespace qn::test
