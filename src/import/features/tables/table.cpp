/*
 * Builds the rows of a TableModel from properties that arrive piece by piece. The style comes
 * first and fills the defaults, the table's own properties go over them, and BeginRow and
 * BeginCell copy the result so that a row or cell changes only its copy. EndRow then resolves the
 * whole row at once, since edges and merged runs depend on its other cells. `cells_` holds the
 * properties of the open row, parallel to the cells in the model. Finish moves the model out and
 * ends the object's use.
 */
#include "import/features/tables/table.h"

#include <algorithm>
#include <utility>

#include "base/numeric.h"
#include "import/features/styles/style_record.h"
#include "import/features/tables/cell_format.h"
#include "import/properties/format_layers.h"
#include "import/properties/format_state.h"
#include "import/properties/property_token_list.h"

namespace qn {
namespace {

// `left` counts as the leading side, so in a right-to-left table it ends up on the right.
RowAlignment AlignmentOnPage(ST_JcTable alignment, bool right_to_left) {
    if (alignment == ST_JcTable::center) return RowAlignment::center;
    const bool at_start = alignment == ST_JcTable::start || alignment == ST_JcTable::left;
    return at_start != right_to_left ? RowAlignment::left : RowAlignment::right;
}

}  // namespace

CTbl::CTbl(const Context& context, TableScanRecord scan) : context_(context), scan_(std::move(scan)) {
    model_.rows.reserve(scan_.rows.size());
    context_.formats.ResetToDefaults();
    default_formats_ = CurrentFormats();
}

void CTbl::SetTableStyle(const StyleRecord* style) {
    style_ = style != nullptr && style->type == ST_StyleType::table ? style : nullptr;
    if (style_ == nullptr) return;
    context_.layers.ApplyStyleFormats(*style_);
    default_formats_ = CurrentFormats();
    ApplyStyleProperties(style_->properties);
    if (const PropertyTokenList* whole = style_->Band(TableBand::wholeTable)) ApplyStyleProperties(*whole);
}

void CTbl::ApplyStyleProperties(const PropertyTokenList& properties) {
    table_.Apply(properties.table, context_.text_width);
    // Kept apart from table_.borders, because ResolveCellFormat asks them only after the table's.
    if (properties.table.borders) style_borders_.Merge(*properties.table.borders);
    default_row_.Apply(properties.row);
    default_cell_.Apply(properties.cell);
}

void CTbl::ApplyTableProperties(const TableProperties& stated) {
    table_.Apply(stated, context_.text_width);
    Overlay(table_.borders, stated.borders);
}

// After false the caller must skip the row: BeginCell and EndRow work on the last row in the
// model, which would be the previous one.
bool CTbl::BeginRow(std::uint32_t key) {
    const std::size_t index = model_.rows.size();
    if (index == scan_.rows.size() || scan_.rows[index].key != key) return false;
    // Has to come before IsFirstRow and IsLastRow are asked, as both go by the number of rows in
    // the model.
    model_.rows.emplace_back().cells.reserve(scan_.rows[index].cells);
    cells_.clear();
    row_table_ = table_;
    band_cell_margins_ = table_.cell_margins;
    row_ = default_row_;
    ApplyConditionalStyles(bands_.BeginRow(table_, IsFirstRow(), IsLastRow()));
    return true;
}

// The row has taken its copy of the table's properties by now, so little of a band's w:tblPr still counts.
void CTbl::ApplyConditionalStyles(std::uint32_t bands) {
    if (style_ == nullptr) return;
    style_->ForEachConditionalBand(bands, [this](TableBand, const PropertyTokenList& band) {
        if (band.table.width) row_table_.width = PreferredTwips(*band.table.width, context_.text_width);
        // Only a row that states cell margins of its own gets these, in ApplyRowExceptions.
        if (band.table.cell_margins) band_cell_margins_.Merge(*band.table.cell_margins);
        row_.Apply(band.row);
    });
}

void CTbl::ApplyRowExceptions(const TableProperties& stated) {
    Overlay(row_.alignment, stated.alignment);
    Overlay(row_table_.indent, stated.indent);
    if (stated.borders) row_table_.borders.Merge(*stated.borders);
    if (stated.cell_margins) {
        row_table_.cell_margins = band_cell_margins_;
        row_table_.cell_margins.Merge(*stated.cell_margins);
    }
    if (stated.look) {
        row_table_.look = *stated.look;
        // BeginRow has applied the row's bands already, so a new look counts only for the cells
        // begun after this.
        bands_.SetTblLook(*stated.look);
    }
}

void CTbl::BeginCell(std::int32_t position) {
    model_.rows.back().cells.emplace_back().first = position + 1;
    ++cells_begun_;

    CTblCellProps& cell = cells_.emplace_back(default_cell_);
    // The table's margins go in first, so that a side the style's cell properties leave out falls
    // back to them.
    cell.margins = row_table_.cell_margins;
    cell.margins.Merge(default_cell_.margins);
    cell.bands =
        bands_.BeginCell(row_table_, cells_.size() == 1, cells_.size() == scan_.rows[model_.rows.size() - 1].cells);
    cell.place_in_band = bands_.PlaceInColumnBand();

    SetCurrentFormats(default_formats_);
    if (style_ != nullptr) ApplyCellConditionalStyles(cell);
}

void CTbl::ApplyCellConditionalStyles(CTblCellProps& cell) {
    style_->ForEachConditionalBand(cell.bands,
                                   [&](TableBand, const PropertyTokenList& band) { cell.Apply(band.cell); });
    context_.layers.ApplyTableStyleConditions(*style_, cell.bands);
    cell_formats_ = CurrentFormats();
}

void CTbl::ApplyCellProperties(const CellProperties& stated) {
    CTblCellProps& cell = cells_.back();
    // The cell's own w:tcMar replaces all that the style gave it.
    if (stated.margins) cell.margins = row_table_.cell_margins;
    if (stated.borders) cell.borders.Merge(*stated.borders);
    cell.Apply(stated);
}

// The keys run through the whole table, not by row: after 3 cells begun it is keys[2]. Outside the
// list the answer is 0.
std::uint32_t CTbl::CellClosingKey() const {
    const std::vector<std::uint32_t>& keys = scan_.cell_closing_keys;
    return cells_begun_ >= 1 && cells_begun_ <= keys.size() ? keys[cells_begun_ - 1] : 0;
}

// Puts back the formats saved when the cell began. Without a style none were saved, so the current
// ones stay and the answer is false.
bool CTbl::ApplyCellDefaults() const {
    if (style_ != nullptr) SetCurrentFormats(cell_formats_);
    return style_ != nullptr;
}

CTbl::TextFormats CTbl::CurrentFormats() const {
    return {context_.formats.paragraph, context_.formats.run};
}

void CTbl::SetCurrentFormats(const TextFormats& formats) const {
    context_.formats.paragraph = formats.paragraph;
    context_.formats.run = formats.run;
}

// ResolveCells goes first because the placement reads the border width of the first cell, and
// AssignColumns goes before WidenColumns, which reads the columns it sets.
void CTbl::EndRow() {
    CTblRow& row = model_.rows.back();
    Require(!row.cells.empty());
    row.cannot_split = row_.cannot_split;
    row.is_header = row_.is_header;
    ResolveCells(row);
    ResolvePlacement(row);
    AssignColumns(row);
    WidenColumns(row);
    // Taken from the row's copy, so it stays 0 for an automatic width, even though table_.width is
    // then filled in below.
    if (IsFirstRow()) first_row_width_ = row_table_.width;
    // A table of automatic width keeps the width that its first row has given it.
    if (table_.width == 0 && row_table_.width == 0) table_.width = Saturate<std::int32_t>(grid_.Total());
}

void CTbl::ResolveCells(CTblRow& row) const {
    CellSurroundings around{context_.theme, style_, style_borders_, row_table_, row_.height, bands_.PlaceInRowBand()};
    for (std::size_t index = 0; index < cells_.size(); ++index) {
        around.at_edge = {index == 0, IsFirstRow(), index + 1 == cells_.size(), IsLastRow()};
        CTblCell& cell = row.cells[index];
        cell.format = ResolveCellFormat(cells_[index], around);
        cell.horizontal = cells_[index].horizontal;
        cell.vertical = cells_[index].vertical;
        // Nothing lies above the first row that a cell could continue.
        if (IsFirstRow()) cell.vertical.continues = false;
    }
}

void CTbl::ResolvePlacement(CTblRow& row) {
    const bool right_to_left = row_table_.right_to_left;
    const std::int32_t margin = FirstCellMargin(row.cells.front());
    row.alignment = AlignmentOnPage(row_.alignment.value_or(row_table_.alignment), right_to_left);
    // An indent of 0 with a margin of 108 gives -108. A right-to-left table has its indent on the
    // other side, where a negative one becomes 0.
    if (row.alignment == RowAlignment::left) row.indent = std::int64_t{right_to_left ? 0 : row_table_.indent} - margin;
    if (right_to_left) row.right_indent = std::max(row_table_.indent, 0);
}

// Where the indent of a top-level table is that of the text in its very first cell, its edge lies this much further
// left: into the margin when there is no indent.
std::int32_t CTbl::FirstCellMargin(const CTblCell& first) {
    if (context_.is_nested || floating_ || !context_.first_cell_margin_rule) return 0;
    // Only the first row measures it; the later ones reuse it, so that they move by the same
    // amount.
    if (IsFirstRow())
        first_cell_margin_ =
            std::max(cells_.front().margins.left.value_or(0), first.format.sides.left.border_width / 2);
    return first_cell_margin_;
}

void CTbl::AssignColumns(CTblRow& row) {
    const auto before = static_cast<std::size_t>(row_.grid_before);
    // With 3 columns and a grid_before of 5 the row starts at column 0, and its first cell spans
    // all 3.
    const bool starts_past_grid = before > grid_.Columns();
    std::size_t column = starts_past_grid ? 0 : before;
    if (column != 0 && grid_.Widen(0, column, PreferredTwips(row_.width_before, context_.text_width))) {
        grid_.ScaleWidths(row_table_.width);
    }

    for (std::size_t index = 0; index < cells_.size(); ++index) {
        CTblCell& cell = row.cells[index];
        const bool fills_grid = starts_past_grid && index == 0;
        cell.first_column = column;
        column += fills_grid ? std::max<std::size_t>(grid_.Columns(), 1) : grid_.LimitSpan(cells_[index].grid_span);
        cell.end_column = column;
        grid_.Cover(cell.first_column, cell.end_column, PreferredWidth(index));
    }
}

void CTbl::WidenColumns(const CTblRow& row) {
    std::size_t continued_to = 0;  // the last of the continuations that follow the cell
    for (std::size_t index = 0; index < row.cells.size(); ++index) {
        // It never moves back, so a long run is walked just once. For a restart in cell 0
        // continued by 1 and 2 it stops at 2, and the width of cell 0 is then spread over all
        // three.
        continued_to = std::max(continued_to, index);
        while (continued_to + 1 < row.cells.size() && row.cells[continued_to + 1].horizontal.continues) ++continued_to;
        const CTblCell& cell = row.cells[index];
        const CTblCell& last = cell.horizontal.restart ? row.cells[continued_to] : cell;
        grid_.Widen(cell.first_column, last.end_column, PreferredWidth(index));
        grid_.ScaleWidths(row_table_.width);
    }
}

std::int32_t CTbl::PreferredWidth(std::size_t cell) const {
    // A row width of 0 means automatic and cannot serve as a base, so the text width does.
    return PreferredTwips(cells_[cell].width, row_table_.width != 0 ? row_table_.width : context_.text_width);
}

TableModel CTbl::Finish() {
    Require(!model_.rows.empty());
    model_.stated_width = first_row_width_;
    grid_.MoveInto(model_);
    return std::move(model_);
}

}  // namespace qn
