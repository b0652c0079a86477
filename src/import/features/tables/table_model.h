#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hostdoc/records/format_records.h"

// A table once its rows are read. Lengths are twips; sums of them take 64 bits, as a file may give any 32-bit width.

namespace qn {

// Fitting widths takes a pass over all columns for each cell. Real tables end at 63 columns; far beyond that it is not
// attempted.
inline constexpr std::size_t kMaxFittedColumns = 1024;

// What a column takes that nothing gives a width, until it gets a share of the table's: half a centimetre.
inline constexpr std::int32_t kUndeclaredColumnWidth = 283;

struct CellSide {
    std::int16_t border_width = 0;
    std::int16_t padding = 0;  // inside the border
    std::uint32_t border_color = kHostAutoColor;

    void ClearBorder() { *this = {.padding = padding}; }
};

struct CellFormat {
    HostSides<CellSide> sides;
    std::uint32_t shading = kHostNoBackground;
    HostVerticalAlignment vertical_alignment = HostVerticalAlignment::top;
    std::int16_t min_row_height = 0;

    std::int32_t BorderWidths() const { return sides.left.border_width + sides.right.border_width; }
    std::int32_t Paddings() const { return sides.left.padding + sides.right.padding; }
    // The part of the cell's width that its text cannot use.
    std::int32_t Insets() const { return BorderWidths() + Paddings(); }
    void ClearInsets() { sides.left = sides.right = {}; }
};

// What w:hMerge or w:vMerge asks for. A style and the cell itself may each give one of the two.
struct MergeRequest {
    bool restart = false;
    bool continues = false;
};

struct TableModel;

struct CTblCell {
    // Text positions, the last paragraph mark included. A cell without text has last = first - 1.
    std::int32_t first = 0;
    std::int32_t last = 0;

    std::size_t first_column = 0;
    std::size_t end_column = 0;
    std::int64_t left = 0;  // set by the layout, like the width
    std::int64_t width = 0;
    CellFormat format;

    MergeRequest horizontal;
    MergeRequest vertical;
    // The merges that were made.
    bool joined_left = false;
    bool joined_above = false;
    bool joined_right = false;

    std::vector<TableModel> nested;

    std::int32_t TextLength() const { return last - first + 1; }
    std::int64_t Right() const { return left + width; }
};

// As seen on the page: in a right-to-left table, "start" is on the right.
enum class RowAlignment : std::uint8_t { left, center, right };

struct CTblRow {
    std::vector<CTblCell> cells;  // never empty
    RowAlignment alignment = RowAlignment::left;
    std::int64_t indent = 0;
    std::int32_t right_indent = 0;
    bool cannot_split = false;
    bool is_header = false;
    bool joined_above = false;  // one of its cells is

    // The index of the last of the horizontally joined cells that the given one belongs to.
    std::size_t RunEnd(std::size_t index) const {
        while (cells[index].joined_right) ++index;
        return index;
    }
};

struct TableModel {
    std::vector<std::int32_t> column_widths;
    // The columns that the document gives a width. The others share what these leave of the width that the table
    // states, or of all the room when it states none (0).
    std::vector<bool> sized_columns;
    std::int32_t stated_width = 0;
    std::vector<CTblRow> rows;

    template <class Visit>
    void ForEachCell(Visit visit) {
        for (CTblRow& row : rows) {
            for (CTblCell& cell : row.cells) visit(cell);
        }
    }

    // Only the tables that stand directly in its cells.
    template <class Visit>
    void ForEachNested(Visit visit) {
        ForEachCell([&](CTblCell& cell) {
            for (TableModel& table : cell.nested) visit(table);
        });
    }
};

}  // namespace qn
