#include "import/features/tables/table_layout.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "import/features/tables/table_model.h"

namespace qn {
namespace {

// Edge n is the left edge of column n; the last one is the right edge of the grid.
using ColumnEdges = std::vector<std::int64_t>;

ColumnEdges EdgesOf(const TableModel& table) {
    ColumnEdges edges{0};
    edges.reserve(table.column_widths.size() + 1);
    for (const std::int32_t width : table.column_widths) edges.push_back(edges.back() + width);
    return edges;
}

// Columns that the document gives no width share what the others leave of the table's width, or else of the room that
// it stands in. Where nothing is left, they keep a narrow width of their own.
void ShareOutWidth(TableModel& table, std::int64_t room) {
    std::vector<std::int32_t>& widths = table.column_widths;
    std::int64_t rest = table.stated_width != 0 ? table.stated_width : room;
    std::int64_t count = 0;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (table.sized_columns[column]) {
            rest -= widths[column];
        } else {
            ++count;
        }
    }
    std::int64_t shared = 0;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (table.sized_columns[column]) continue;
        if (rest <= 0) {
            widths[column] = std::max(widths[column], kUndeclaredColumnWidth);
            continue;
        }
        widths[column] = static_cast<std::int32_t>(rest * (shared + 1) / count - rest * shared / count);
        ++shared;
    }
}

void PlaceCellsOnGrid(TableModel& table) {
    const ColumnEdges edges = EdgesOf(table);
    for (CTblRow& row : table.rows) {
        for (CTblCell& cell : row.cells) {
            cell.left = row.indent + edges[cell.first_column];
            cell.width = edges[cell.end_column] - edges[cell.first_column];
        }
    }
}

std::int64_t WidthOf(const CTblRow& row) {
    return row.cells.back().Right() - row.indent;
}

void MoveRowTo(CTblRow& row, std::int64_t indent) {
    for (CTblCell& cell : row.cells) cell.left += indent - row.indent;
    row.indent = indent;
}

// The host wants the width of a whole run in its first cell, and the covered cells' own widths in them.
void WidenJoinedCells(TableModel& table) {
    for (CTblRow& row : table.rows) {
        for (std::size_t index = 0; index < row.cells.size(); ++index) {
            CTblCell& head = row.cells[index];
            index = row.RunEnd(index);
            head.width = row.cells[index].Right() - head.left;
        }
    }
}

// Scales the grid so that the widest row fits beside its indent. False when there is no need, or no room at all.
bool ScaleGridInto(TableModel& table, std::int64_t room) {
    const ColumnEdges edges = EdgesOf(table);
    std::int64_t available = room;
    std::int64_t widest = 0;
    for (const CTblRow& row : table.rows) {
        const std::int64_t indent = std::max<std::int64_t>(row.indent, 0);
        const std::int64_t extent = indent + edges[row.cells.back().end_column];
        if (extent <= available) continue;
        widest = std::max(widest, extent);
        if (indent == 0) continue;
        available = std::min(available, room - indent);
        if (available < 1) return false;
        if (available == 1) break;
    }
    if (widest == 0) return false;
    for (std::int32_t& width : table.column_widths) width = static_cast<std::int32_t>(available * width / widest);
    return true;
}

// Takes an equal share of the excess from each cell that can spare it, and answers what is left.
std::int64_t ShareOutExcess(CTblRow& row, std::int64_t excess) {
    const std::int64_t share = excess / std::ssize(row.cells) + 1;
    for (CTblCell& cell : row.cells) {
        if (excess <= 0) break;
        if (cell.width <= cell.format.BorderWidths() + share) continue;
        cell.width -= share;
        excess -= share;
    }
    return excess;
}

void NarrowRow(CTblRow& row, std::int64_t excess) {
    Require(row.cells.size() <= kMaxFittedColumns);
    for (CTblCell& cell : row.cells) {
        if (cell.format.Paddings() != 0) cell.format.ClearInsets();
    }
    while (excess > 0) {
        const std::int64_t rest = ShareOutExcess(row, excess);
        if (rest == excess) break;
        excess = rest;
    }
    if (excess > 0) {
        CTblCell& only = row.cells.front();
        Require(row.cells.size() == 1 && only.width > excess);
        only.width -= excess;
        only.format.sides.left.ClearBorder();
        only.format.sides.right.ClearBorder();
    }
    row.indent = 0;
    std::int64_t left = 0;
    for (CTblCell& cell : row.cells) {
        cell.left = left;
        left = cell.Right();
    }
}

void FitNestedRow(CTblRow& row, std::int64_t room) {
    const std::int64_t free = room - WidthOf(row);
    if (free < 0) {
        NarrowRow(row, -free);
    } else if (row.alignment == RowAlignment::center) {
        MoveRowTo(row, free / 2);
    } else if (row.alignment == RowAlignment::right || row.indent > free) {
        MoveRowTo(row, free);
    }
}

void LayoutNestedTables(TableModel& table);

void LayoutInCell(TableModel& table, const CTblCell& holder) {
    const std::int64_t room = std::clamp<std::int64_t>(holder.width - holder.format.Insets(), 1, INT32_MAX);
    ShareOutWidth(table, room);
    const bool scaled = ScaleGridInto(table, room);
    PlaceCellsOnGrid(table);
    if (scaled) {
        table.ForEachCell([](CTblCell& cell) {
            if (cell.width < cell.format.Insets()) cell.format.ClearInsets();
        });
    }
    for (CTblRow& row : table.rows) FitNestedRow(row, room);
    WidenJoinedCells(table);
    LayoutNestedTables(table);
}

void LayoutNestedTables(TableModel& table) {
    table.ForEachCell([](CTblCell& cell) {
        for (TableModel& nested : cell.nested) LayoutInCell(nested, cell);
    });
}

std::int64_t OutermostIndent(const CTblRow& row, std::int32_t text_width) {
    if (row.alignment == RowAlignment::left) return row.indent;
    const std::int64_t free = text_width - WidthOf(row);
    if (free < 0) return 0;
    return row.alignment == RowAlignment::center ? free / 2 : free - row.right_indent;
}

}  // namespace

void LayoutColumns(TableModel& table, std::int32_t text_width) {
    ShareOutWidth(table, text_width);
    PlaceCellsOnGrid(table);
    for (CTblRow& row : table.rows) MoveRowTo(row, OutermostIndent(row, text_width));
    WidenJoinedCells(table);
    LayoutNestedTables(table);
}

}  // namespace qn
