/*
 * Takes a finished outermost table through text colouring, merges and layout, then writes it to
 * the text buffer. The steps depend on each other: horizontal merges come before the layout, which
 * widens the first cell of each joined run, and vertical merges come before the output, which
 * groups rows by them. Nested tables are reached by recursion from the cells that hold them, so
 * one call to FinishTable handles the whole tree.
 */
#include "import/features/tables/table_output.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/numeric.h"
#include "hostdoc/text/text_buffer.h"
#include "import/features/tables/cell_merges.h"
#include "import/features/tables/covered_text.h"
#include "import/features/tables/table_layout.h"
#include "import/features/tables/table_model.h"

namespace qn {
namespace {

// A nested table is searched whatever the shading of its holder, so a dark cell inside a light one
// is found too. Ranges may overlap when both are dark.
void CollectDarkCells(TableModel& table, std::vector<TextRange>& ranges) {
    table.ForEachCell([&](CTblCell& cell) {
        if (IsDarkColor(cell.format.shading)) ranges.push_back({cell.first, cell.last});
        for (TableModel& nested : cell.nested) CollectDarkCells(nested, ranges);
    });
}

// The host's automatic text colour does not look at the shading of a cell.
void WhitenTextOfDarkCells(TableModel& table, CTextBuffer& buffer) {
    std::vector<TextRange> ranges;
    CollectDarkCells(table, ranges);
    if (!ranges.empty()) buffer.SplitRuns(RangeSet(std::move(ranges)));
}

HostCellFormat HostFormatOf(const CTblCell& cell, const CTblRow& row) {
    // The names bind by position, so they have to follow the order in which the sides are
    // declared.
    const auto& [left, top, right, bottom] = cell.format.sides;
    HostCellFormat format;
    format.border_widths = {left.border_width, top.border_width, right.border_width, bottom.border_width};
    format.margins = {left.padding, top.padding, right.padding, bottom.padding};
    format.border_colors = {left.border_color, top.border_color, right.border_color, bottom.border_color};
    format.shading = cell.format.shading;
    format.vertical_alignment = cell.format.vertical_alignment;
    // Row settings are repeated in the format of each cell of the row. Both states have a flag of
    // their own, so one of each pair is set either way.
    format.row_flags = (row.cannot_split ? HostCellFormat::kCannotSplit : HostCellFormat::kMaySplit) |
                       (row.is_header ? HostCellFormat::kHeaderRow : HostCellFormat::kNotHeaderRow);
    format.min_row_height = cell.format.min_row_height;
    return format;
}

// All formats of a table are numbered before those of its nested tables, whose cells come between its own.
void TransferCellFormats(TableModel& table, CTextBuffer& buffer) {
    for (CTblRow& row : table.rows) {
        for (CTblCell& cell : row.cells) buffer.AddCellFormat(HostFormatOf(cell, row));
    }
    table.ForEachNested([&](TableModel& nested) { TransferCellFormats(nested, buffer); });
}

// Edges are limited, not widths, so that cells which line up still do.
std::int32_t HostEdge(std::int64_t edge) {
    // Half the range keeps the difference of two edges within 32 bits: from -1073741823 to
    // 1073741823 it is 2147483646, just below the maximum.
    constexpr std::int64_t kLimit = INT32_MAX / 2;
    return static_cast<std::int32_t>(std::clamp(edge, -kLimit, kLimit));
}

CellRecord RecordOf(const CTblCell& cell) {
    const int flags = (cell.joined_left ? HostCellRecord::kJoinedLeft : 0) |
                      (cell.joined_above ? HostCellRecord::kJoinedAbove : 0) |
                      (cell.joined_right ? HostCellRecord::kJoinedRight : 0);
    // The width is taken between limited edges, so a cell still ends exactly where its right
    // neighbour begins, even if that leaves it a width of 0 beyond the limit.
    return {.first = cell.first,
            .last = cell.last,
            .left = HostEdge(cell.left),
            .width = HostEdge(cell.Right()) - HostEdge(cell.left),
            .flags = static_cast<std::uint16_t>(flags)};
}

void EmitToBuffer(const TableModel& table, CTextBuffer& buffer);

// The cells of all rows in the group are added before any nested table, so a nested table's rows
// never come between the cells of a merged group. The cell count given is that of the first row.
void EmitRowGroup(std::span<const CTblRow> rows, CTextBuffer& buffer) {
    buffer.AddTableRow(Narrow<std::uint32_t>(rows.size()), Narrow<std::uint32_t>(rows.front().cells.size()));
    for (const CTblRow& row : rows) {
        for (const CTblCell& cell : row.cells) buffer.AddCell(RecordOf(cell), HostFormatOf(cell, row));
    }
    for (const CTblRow& row : rows) {
        for (const CTblCell& cell : row.cells) {
            for (const TableModel& nested : cell.nested) EmitToBuffer(nested, buffer);
        }
    }
}

// Each row is a group of its own, unless a vertical merge ties it to the row above.
void EmitToBuffer(const TableModel& table, CTextBuffer& buffer) {
    for (auto first = table.rows.begin(); first != table.rows.end();) {
        // If only the second and third of four rows are joined to the row above, the groups are
        // rows 1 to 3 and row 4. The search starts after the first row, so a group has at least
        // one.
        const auto end = std::ranges::find(first + 1, table.rows.end(), false, &CTblRow::joined_above);
        EmitRowGroup({first, end}, buffer);
        first = end;
    }
}

}  // namespace

void FinishTable(TableModel table, std::int32_t text_width, CTextBuffer& buffer) {
    // Runs while the cells' text positions still match the buffer, before covered text is removed
    // from it.
    WhitenTextOfDarkCells(table, buffer);

    CoveredText covered;
    JoinHMerge(table, covered);
    covered.RemoveFrom(buffer, table);
    LayoutColumns(table, text_width);
    ResolveVMerge(table, covered);
    covered.RemoveFrom(buffer, table);

    bool has_nested = false;
    // Looking at direct children is enough, as a deeper table always stands in one of them.
    table.ForEachNested([&](const TableModel&) { has_nested = true; });
    if (has_nested) TransferCellFormats(table, buffer);
    EmitToBuffer(table, buffer);
}

}  // namespace qn
