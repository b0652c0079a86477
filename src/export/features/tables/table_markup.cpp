/*
 * Writes a table as tbl, tr and tc elements. The constructor collects the distinct cell edges as
 * grid and picks outline, inside lines and margins from a few cells. AddTable writes these as the
 * table's defaults; AddRow and AddCell then place each row and cell on the grid and state only the
 * borders and margins that differ from the defaults. The summary does not change after
 * construction, so cells can rely on what AddTable wrote.
 */
#include "export/features/tables/table_markup.h"

#include <algorithm>

#include "base/vocabulary/values.h"
#include "export/border_width.h"
#include "export/properties/colors.h"

namespace qn {

using fltexp::FE_CELL;
using fltexp::FE_ROW;
using fltexp::FE_TABLE;

namespace {

using Line = TableMarkup::Line;

// A width of 0 or less gives the default Line and drops the colour, so that two sides without a
// line compare equal whatever colours the host left there.
Line LineOf(std::int16_t twips, std::uint32_t color) {
    return twips > 0 ? Line{BorderWidthToEighths(static_cast<std::uint32_t>(twips)), color} : Line{};
}

HostSides<Line> BordersOf(const HostCellFormat& format) {
    const HostSides<I16>& widths = format.border_widths;
    const HostSides<U32>& colors = format.border_colors;
    return {LineOf(widths.left, colors.left), LineOf(widths.top, colors.top), LineOf(widths.right, colors.right),
            LineOf(widths.bottom, colors.bottom)};
}

// The host measures the left and right margins from the inside of the border, a w:tc from its edge.
HostSides<std::int32_t> MarginsOf(const HostCellFormat& format) {
    // A negative width counts as no border. A left border of 15 with a margin of 108 gives 123;
    // the top and bottom margins stay as they are.
    const auto drawn = [](std::int32_t twips) { return std::max(twips, 0); };
    return {drawn(format.border_widths.left) + format.margins.left, format.margins.top,
            drawn(format.border_widths.right) + format.margins.right, format.margins.bottom};
}

void WriteTwips(CXmlNode parent, Element name, std::int64_t twips) {
    parent.AddChild(name).SetAttr(Attribute::w, twips).SetAttr(Attribute::type, ST_TblWidth::dxa);
}

// `no_line` differs by caller: the table's own borders say none, while a cell says nil to switch
// off a line it would otherwise take from the table.
void WriteBorder(CXmlNode borders, Element side, Line line, ST_Border no_line) {
    if (line.eighths == 0) {
        borders.AddVal(side, no_line);
        return;
    }
    borders.AddVal(side, ST_Border::single)
        .SetAttr(Attribute::sz, line.eighths)
        .SetAttr(Attribute::space, 0)
        .SetAttr(Attribute::color, FormatColorValue(line.color));
}

// A value outside these three writes no vAlign.
void WriteVerticalAlignment(CXmlNode properties, HostVerticalAlignment alignment) {
    switch (alignment) {
    case HostVerticalAlignment::top: properties.AddVal(Element::vAlign, ST_VerticalJc::top); break;
    case HostVerticalAlignment::center: properties.AddVal(Element::vAlign, ST_VerticalJc::center); break;
    case HostVerticalAlignment::bottom: properties.AddVal(Element::vAlign, ST_VerticalJc::bottom); break;
    }
}

}  // namespace

// Keeps a pointer, so the table must outlive this object. It needs at least one row, and each row
// at least one cell.
TableMarkup::TableMarkup(const FE_TABLE& table) : table_(&table) {
    ComputeTableGrid();
    SummarizeTableBorders();
}

void TableMarkup::ComputeTableGrid() {
    // Room for the left edge of each cell and one right edge per row, before duplicates go: 3 rows
    // of 4 cells need 15.
    edges_.reserve(table_->Rows() * (table_->Row(0).size() + 1));
    for (std::size_t index = 0; index < table_->Rows(); ++index) {
        const FE_ROW row = table_->Row(index);
        // Covered cells count too, so a grid column may begin where no written cell does.
        for (const FE_CELL& cell : row) edges_.push_back(cell.left);
        edges_.push_back(row.back().Right());
    }
    std::ranges::sort(edges_);
    // std::unique drops only neighbours that are equal, hence the sort. Rows with edges 0, 2000,
    // 5000 and 0, 3000, 5000 leave 0, 2000, 3000, 5000.
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
}

// The choice of cells affects only the size of the output: a cell that disagrees with the summary
// writes its own sides.
void TableMarkup::SummarizeTableBorders() {
    const auto is_written = [](const FE_CELL& cell) { return !cell.covered; };
    const FE_ROW top_row = table_->Row(0);
    const FE_ROW bottom_row = table_->Row(table_->Rows() - 1);
    const HostSides<Line> first = BordersOf(top_row.front().format);
    // Covered cells are not written, so the last written cell stands for the right and bottom. The
    // search always succeeds, since the first cell of a row is never covered.
    const HostSides<Line> last = BordersOf(std::find_if(bottom_row.rbegin(), bottom_row.rend(), is_written)->format);
    outline_ = {first.left, first.top, last.right, last.bottom};
    // With a single row each cell is at both top and bottom, and inside_h_ stays without a line.
    if (table_->Rows() > 1) inside_h_ = first.bottom;
    if (top_row.size() > 1) inside_v_ = first.right;

    const auto second = std::find_if(top_row.begin() + 1, top_row.end(), is_written);
    // The second written cell of the top row gives the margins; the first one does so only when it
    // is alone.
    margins_ = MarginsOf(second == top_row.end() ? top_row.front().format : second->format);
}

// Expects an edge that is in edges_, for which the lower bound is an exact hit. Every left edge
// and every row's right edge qualifies.
std::ptrdiff_t TableMarkup::EdgeIndex(std::int64_t edge) const {
    return std::ranges::lower_bound(edges_, edge) - edges_.begin();
}

CXmlNode TableMarkup::AddTable(CXmlNode container, bool is_top_level) const {
    const CXmlNode table = container.AddChild(Element::tbl);
    const CXmlNode properties = table.AddChild(Element::tblPr);
    // The schema fixes the order of the children of tblPr, and these calls follow it: tblW, jc,
    // tblInd, tblBorders, tblLayout, tblCellMar.
    properties.AddChild(Element::tblW).SetAttr(Attribute::w, 0).SetAttr(Attribute::type, ST_TblWidth::auto_);
    properties.AddVal(Element::jc, ST_JcTable::left);
    // The indent of a top-level table is that of its text, not of its edge.
    const std::int32_t text_inset = is_top_level ? MarginsOf(table_->Row(0).front().format).left : 0;
    // With the leftmost edge at 0 and a text inset of 123, a top-level table is indented by 123
    // and a nested one by 0.
    WriteTwips(properties, Element::tblInd, edges_.front() + text_inset);
    WriteTableBorders(properties);
    properties.AddChild(Element::tblLayout).SetAttr(Attribute::type, ST_TblLayoutType::fixed);

    const CXmlNode margins = properties.AddChild(Element::tblCellMar);
    WriteTwips(margins, Element::top, margins_.top);
    WriteTwips(margins, Element::left, margins_.left);
    WriteTwips(margins, Element::bottom, margins_.bottom);
    WriteTwips(margins, Element::right, margins_.right);

    WriteTableGrid(table);
    return table;
}

void TableMarkup::WriteTableBorders(CXmlNode properties) const {
    const CXmlNode borders = properties.AddChild(Element::tblBorders);
    WriteBorder(borders, Element::top, outline_.top, ST_Border::none);
    WriteBorder(borders, Element::left, outline_.left, ST_Border::none);
    WriteBorder(borders, Element::bottom, outline_.bottom, ST_Border::none);
    WriteBorder(borders, Element::right, outline_.right, ST_Border::none);
    WriteBorder(borders, Element::insideH, inside_h_, ST_Border::none);
    WriteBorder(borders, Element::insideV, inside_v_, ST_Border::none);
}

void TableMarkup::WriteTableGrid(CXmlNode table) const {
    const CXmlNode grid = table.AddChild(Element::tblGrid);
    // Each column spans two neighbouring edges, so edges 0, 2000, 3000, 5000 give the widths 2000,
    // 1000, 2000. None is 0, because the edges are distinct.
    for (std::size_t edge = 1; edge < edges_.size(); ++edge) {
        grid.AddChild(Element::gridCol).SetAttr(Attribute::w, edges_[edge] - edges_[edge - 1]);
    }
}

CXmlNode TableMarkup::AddRow(CXmlNode container, std::size_t row) const {
    std::int16_t height = 0;
    unsigned flags = 0;
    // The host keeps row properties in the cells: the greatest minimum height wins, and a flag on
    // one cell holds for the whole row. Covered cells have their say as well.
    for (const FE_CELL& cell : table_->Row(row)) {
        height = std::max(height, cell.format.min_row_height.Get());
        flags |= cell.format.row_flags;
    }

    const CXmlNode node = container.AddChild(Element::tr);
    const CXmlNode properties = node.AddChild(Element::trPr);
    if ((flags & HostCellFormat::kCannotSplit) != 0) properties.AddChild(Element::cantSplit);
    if ((flags & HostCellFormat::kHeaderRow) != 0) properties.AddChild(Element::tblHeader);
    WriteGridGaps(properties, table_->Row(row));
    if (height > 0) properties.AddVal(Element::trHeight, height).SetAttr(Attribute::hRule, ST_HeightRule::atLeast);
    // A row without any of these properties needs no trPr.
    properties.DropIfEmpty();
    return node;
}

// Fills the grid columns that a short row leaves free. On the edges 0, 2000, 3000, 5000 a row from
// 2000 to 3000 gets gridBefore 1 and gridAfter 4 - 1 - 2 = 1, each 2000 wide.
void TableMarkup::WriteGridGaps(CXmlNode properties, FE_ROW row) const {
    if (const std::int64_t left = row.front().left; left > edges_.front()) {
        properties.AddVal(Element::gridBefore, EdgeIndex(left));
        WriteTwips(properties, Element::wBefore, left - edges_.front());
    }
    if (const std::int64_t right = row.back().Right(); right < edges_.back()) {
        properties.AddVal(Element::gridAfter, std::ssize(edges_) - 1 - EdgeIndex(right));
        WriteTwips(properties, Element::wAfter, edges_.back() - right);
    }
}

// `column` should be the first cell of a run; the covered cells after it are merged into it by the
// span.
CXmlNode TableMarkup::AddCell(CXmlNode container, std::size_t row, std::size_t column) const {
    const FE_ROW cells = table_->Row(row);
    const FE_CELL& cell = cells[column];
    const std::size_t next = fltexp::RunEnd(cells, column) + 1;
    // The cell reaches to the next written one, so its span leaves no grid column between them.
    // From 2000 to 5000 on the edges 0, 2000, 3000, 5000 the span is 3 - 1 = 2.
    const std::int64_t right = next < cells.size() ? cells[next].left : cells.back().Right();
    const std::ptrdiff_t span = EdgeIndex(right) - EdgeIndex(cell.left);

    const CXmlNode node = container.AddChild(Element::tc);
    const CXmlNode properties = node.AddChild(Element::tcPr);
    WriteTwips(properties, Element::tcW, cell.width);
    if (span > 1) properties.AddVal(Element::gridSpan, span);
    if (cell.continues_above || cell.continued_below) {
        // A cell in the middle of a merge has both marks and must say continue. Three merged rows
        // give restart, continue, continue.
        properties.AddVal(Element::vMerge, cell.continues_above ? ST_Merge::continue_ : ST_Merge::restart);
    }
    WriteCellBorders(properties, row, column);
    WriteShading(properties, cell.format.shading);
    WriteCellMargins(properties, cell.format);
    WriteVerticalAlignment(properties, cell.format.vertical_alignment);
    return node;
}

void TableMarkup::WriteCellBorders(CXmlNode properties, std::size_t row, std::size_t column) const {
    const FE_ROW cells = table_->Row(row);
    const bool at_top = row == 0;
    const bool at_bottom = row + 1 == table_->Rows();
    // The run counts, not the cell: in a row of 3, column 1 is at the right when column 2 is
    // covered.
    const bool at_right = fltexp::RunEnd(cells, column) + 1 == cells.size();
    const HostSides<Line> own = BordersOf(cells[column].format);

    CXmlNode borders;
    const auto write_if = [&](bool needed, Element side, Line line) {
        if (!needed) return;
        // Created with the first side that is needed, so a cell that agrees with the table gets no
        // empty tcBorders.
        if (!borders) borders = properties.AddChild(Element::tcBorders);
        WriteBorder(borders, side, line, ST_Border::nil);
    };
    // Word processors join tables that touch, and the outline between them would become an inside border.
    const bool touches_above = at_top && table_->FollowsTable();
    const bool touches_below = at_bottom && table_->IsFollowedByTable();
    // Each side is compared with the default that applies to it, in width and colour: the outline
    // at the table's edge, an inside line elsewhere. The sides are written in schema order: top,
    // left, bottom, right.
    write_if(touches_above || own.top != (at_top ? outline_.top : inside_h_), Element::top, own.top);
    write_if(own.left != (column == 0 ? outline_.left : inside_v_), Element::left, own.left);
    write_if(touches_below || own.bottom != (at_bottom ? outline_.bottom : inside_h_), Element::bottom, own.bottom);
    write_if(own.right != (at_right ? outline_.right : inside_v_), Element::right, own.right);
}

void TableMarkup::WriteCellMargins(CXmlNode properties, const HostCellFormat& format) const {
    const HostSides<std::int32_t> own = MarginsOf(format);
    // Returns before tcMar is added, which would otherwise stay empty.
    if (own == margins_) return;
    const CXmlNode margins = properties.AddChild(Element::tcMar);
    if (own.top != margins_.top) WriteTwips(margins, Element::top, own.top);
    if (own.left != margins_.left) WriteTwips(margins, Element::left, own.left);
    if (own.bottom != margins_.bottom) WriteTwips(margins, Element::bottom, own.bottom);
    if (own.right != margins_.right) WriteTwips(margins, Element::right, own.right);
}

}  // namespace qn
