/*
 * Turns the table tree of a block into nested w:tbl, w:tr and w:tc nodes while a walk over the
 * text supplies the paragraphs. The stack open_ holds one entry per open table, and
 * StoryState::container points at the innermost open node, so the next paragraph lands in the
 * right cell. CollectTables comes first for a block; BeginTablesAtPosition then pushes tables,
 * NextTableCell moves through cells and pops tables, and CloseTables empties the stack. Content
 * controls are opened just before the node they wrap and closed just after it is left.
 */
#include "export/features/tables/table_writer.h"

#include <limits>

#include "base/numeric.h"
#include "export/body/paragraph_writer.h"
#include "export/features/content_controls/content_control_writer.h"
#include "export/story_state.h"

namespace qn {

using fltexp::FE_CELL;
using fltexp::FE_ROW;
using fltexp::FE_TABLE;

void TableWriter::CollectTables() {
    const HostTextBlock* next = story_.NextBlock();
    // Read before the tree collects anew, which forgets the tables of the block before.
    const bool previous_ends_with_table = story_.block_index != 0 && tree_.EndsWithTable();
    tree_.CollectTables(story_.Block(), {previous_ends_with_table, next != nullptr && next->GroupAtStart() != nullptr});
    for (std::size_t range = 0; range < story_.sections.Ranges().size(); ++range) {
        const std::uint32_t wanted = story_.sections.Ranges()[range].last;
        const std::uint32_t end = tree_.MakeRoomForSectionEnd(wanted);
        if (end != wanted) story_.sections.ExtendSectionTo(range, end);
    }
    next_top_level_ = Root() == nullptr ? nullptr : Root()->FindChildFrom(0);
}

void TableWriter::BeginTablesAtPosition() {
    // After BeginTable, NextTable refers to the first child of the table just opened, so nested
    // tables that share a position open in one call, the outermost first.
    while (const FE_TABLE* table = NextTable()) {
        if (table->First() > story_.paragraph.end || (!open_.empty() && table->First() > CurrentCell().last)) return;
        if (table->First() > story_.position) {
            story_.CutParagraphAt(table->First());
            return;
        }
        BeginTable(*table);
    }
}

bool TableWriter::NextTableCell() {
    if (open_.empty() || story_.paragraph.cut || story_.paragraph.end < CurrentCell().last) return false;
    return LeaveCellsUpTo(story_.paragraph.end);
}

void TableWriter::CloseTables() {
    while (!open_.empty()) {
        paragraphs_.WriteEmptyParagraph(story_.container);
        LeaveCellsUpTo(std::numeric_limits<std::uint32_t>::max());
    }
}

const FE_CELL& TableWriter::CurrentCell() const {
    const OpenTable& open = open_.back();
    return open.table->Row(open.row)[open.column];
}

void TableWriter::BeginTable(const FE_TABLE& table) {
    const FE_TABLE* parent = open_.empty() ? Root() : open_.back().table;
    // Must precede the push onto open_: afterwards NextTable would refer to the new table's own
    // children.
    NextTable() = parent->FindChildFrom(table.Last() + 1);
    controls_.BeginBlockSdt(Level());

    const bool is_top_level = open_.empty();
    OpenTable& open = open_.emplace_back(OpenTable{&table, table.FindChildFrom(0), TableMarkup(table)});
    open.table_node = story_.container = open.markup.AddTable(story_.container, is_top_level);
    WriteTableRow();
    if (CurrentCell().IsEmpty()) {
        paragraphs_.WriteEmptyParagraph(story_.container);
        // The text at the position is still to come, hence the minus one. With position 10 and an
        // enclosing cell that ends at 10, passing 10 would leave that cell before its last
        // character is written.
        LeaveCellsUpTo(story_.position - 1);
    }
}

void TableWriter::WriteTableRow() {
    OpenTable& open = open_.back();
    const FE_ROW row = open.table->Row(open.row);
    controls_.BeginRowSdt(Level(), row.front().first, row.back().last);
    open.row_node = story_.container = open.markup.AddRow(story_.container, open.row);
    open.column = 0;
    WriteTableCell();
}

void TableWriter::WriteTableCell() {
    OpenTable& open = open_.back();
    const FE_CELL& cell = CurrentCell();
    if (!cell.IsEmpty()) controls_.BeginCellSdt(Level(), cell.first, cell.last);
    open.cell_node = story_.container = open.markup.AddCell(story_.container, open.row, open.column);
    NoteTextWidth();
}

// Leaves the current cell, and then all that the walk will bring no text for: empty cells, and enclosing cells that
// end at or before the position. A w:tc must end with a paragraph.
bool TableWriter::LeaveCellsUpTo(std::uint32_t position) {
    bool left_table = false;
    for (;;) {
        if (MoveToNextCell()) {
            if (!CurrentCell().IsEmpty()) return left_table;
            paragraphs_.WriteEmptyParagraph(story_.container);
            continue;
        }
        EndTable();
        left_table = true;
        // If the nested table ends at 20 and the enclosing cell at 25, the walk still brings text
        // for that cell; if both end at 20, the cell is finished here too.
        if (open_.empty() || position < CurrentCell().last) return true;
        story_.container.AddChild(Element::p);
    }
}

// False after the table's last cell.
bool TableWriter::MoveToNextCell() {
    OpenTable& open = open_.back();
    const FE_ROW row = open.table->Row(open.row);
    Leave(open.cell_node);
    // Covered cells are stepped over: if the cell in column 1 covers 2 and 3, the next column is
    // 4.
    open.column = fltexp::RunEnd(row, open.column) + 1;
    if (open.column < row.size()) {
        WriteTableCell();
        return true;
    }
    Leave(open.row_node);
    if (++open.row == open.table->Rows()) return false;
    WriteTableRow();
    return true;
}

void TableWriter::EndTable() {
    Leave(open_.back().table_node);
    open_.pop_back();
    // Called after the pop, so that the width is again that of the enclosing cell, or unset
    // outside tables.
    NoteTextWidth();
}

void TableWriter::Leave(CXmlNode node) {
    story_.container = node.Parent();
    controls_.CloseSdt();
}

void TableWriter::NoteTextWidth() {
    story_.cell_text_width.reset();
    if (open_.empty()) return;
    const FE_CELL& cell = CurrentCell();
    story_.cell_text_width = Saturate<std::int32_t>(cell.width - cell.format.margins.left - cell.format.margins.right);
}

}  // namespace qn
