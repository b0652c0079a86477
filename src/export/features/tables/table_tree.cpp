/*
 * Builds the tree of a text block's tables and answers which table or cell holds a position. Each
 * row group becomes checked cells, has its merge marks resolved and is inserted at the depth its
 * text range calls for. Siblings never overlap and are keyed by their first position, which the
 * lookups and the splitting at section ends rely on. Tables view the cells kept by the tree.
 */
#include "export/features/tables/table_tree.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/error.h"
#include "export/features/tables/table_merges.h"
#include "hostdoc/text/text_block.h"

namespace qn::fltexp {
namespace {

// The text of each cell must lie in the block, after that of the cells before it.
std::vector<FE_CELL> FillTableCells(const HostTextBlock& block, const BlockRowGroup& group) {
    std::vector<FE_CELL> cells;
    cells.reserve(group.cells.size());
    std::uint32_t text_end = 0;
    for (const HostCellRecord& host : group.cells) {
        // Format numbers count from 1, so 1 selects cell_formats[0] and 0 is refused.
        Require(host.format >= 1 && host.format <= block.cell_formats.size());
        const FE_CELL& cell = cells.emplace_back(FE_CELL{
            .first = host.first,
            .last = host.last,
            .left = host.left,
            .width = host.width,
            .format = block.cell_formats[host.format - 1U],
            .covered = (host.flags & HostCellRecord::kJoinedLeft) != 0,
            .continues_above = (host.flags & HostCellRecord::kJoinedAbove) != 0,
        });
        Require(cell.last <= block.text.size());
        if (cell.IsEmpty()) continue;
        // Positions count from 1, so a text_end of 0 lets the first text begin at 1. After a cell
        // that ends at 5 the next text must begin at 6 or later.
        Require(cell.first > text_end);
        text_end = cell.last;
    }
    // Empty cells skip the order check above, yet the first and last cells bound the table's
    // range. This ensures that the range is valid and holds all the text.
    Require(cells.front().first != 0 && cells.front().first <= cells.back().last && text_end <= cells.back().last);
    return cells;
}

// Needs a row from 1 up, as it looks at the row before. The row must begin after that one ends,
// have positions of its own and take no part in a vertical merge, which a split would cut.
bool CanBeginTable(const FE_TABLE& table, std::size_t row) {
    const std::uint32_t next = row + 1 < table.Rows() ? table.Row(row + 1).front().first : table.Last() + 1;
    const std::uint32_t first = table.Row(row).front().first;
    const auto is_merged = [](const FE_CELL& cell) { return cell.continues_above || cell.continued_below; };
    return table.Row(row - 1).back().last < first && first < next && first <= table.Last() &&
           std::ranges::none_of(table.Row(row), is_merged);
}

}  // namespace

// The last covered cell that follows `index`, or `index` itself. With the marks no, yes, yes, no
// it answers 2 for 0 and 3 for 3.
std::size_t RunEnd(FE_ROW row, std::size_t index) {
    while (index + 1 < row.size() && row[index + 1].covered) ++index;
    return index;
}

const FE_TABLE* FE_TABLE::FindChildAt(std::uint32_t position) const {
    // Children do not overlap, so only the last one that begins at or before the position can hold
    // it. With children 5 to 9 and 20 to 30, position 12 leads to the first, which ends too early:
    // null. Deeper tables are not searched.
    const auto later = children_.upper_bound(position);
    if (later == children_.begin()) return nullptr;
    const FE_TABLE* child = std::prev(later)->second.get();
    return position <= child->Last() ? child : nullptr;
}

const FE_TABLE* FE_TABLE::FindChildFrom(std::uint32_t position) const {
    // A child that begins before the position is passed over even if it holds it.
    const auto found = children_.lower_bound(position);
    return found == children_.end() ? nullptr : found->second.get();
}

std::optional<FE_TABLE::CellPlace> FE_TABLE::FindCellAt(std::uint32_t position) const {
    // The root has no cells and is ruled out here, before First and Last are asked.
    if (cells_.empty() || position < First() || position > Last()) return std::nullopt;
    // The first cell that ends at or after the position. Cells lie row by row, so index 7 with 3
    // cells per row is in row 2.
    const auto cell = std::ranges::lower_bound(cells_, position, {}, &FE_CELL::last);
    return CellPlace{Row(static_cast<std::size_t>(cell - cells_.begin()) / cells_per_row_), &*cell};
}

void TableTree::CollectTables(const HostTextBlock& block, BlockNeighbours neighbours) {
    root_ = {};
    cells_.clear();
    ends_with_table_ = false;
    for (const auto* groups : {&block.base_row_groups, &block.older_row_groups, &block.row_groups}) {
        for (const BlockRowGroup& group : *groups) AddTable(block, group);
    }
    // The edges are looked at last, when all groups are in the tree. Without a child there is no
    // first or last table to mark.
    if (root_.HasChildren()) MarkTablesAtEdges(block, neighbours);
}

// `first` and `last` may be the same table.
void TableTree::MarkTablesAtEdges(const HostTextBlock& block, BlockNeighbours neighbours) {
    FE_TABLE& first = *root_.children_.begin()->second;
    FE_TABLE& last = *root_.children_.rbegin()->second;
    if (neighbours.previous_ends_with_table && first.First() == 1) first.follows_table_ = true;
    ends_with_table_ = last.Last() == static_cast<std::uint32_t>(block.Length());
    if (ends_with_table_ && neighbours.next_begins_with_table) last.followed_by_table_ = true;
}

void TableTree::AddTable(const HostTextBlock& block, const BlockRowGroup& group) {
    // FillTableCells reads the first and last cell, so an empty group must fail before it.
    Require(!group.cells.empty());
    std::vector<FE_CELL>& cells = cells_.emplace_back(FillTableCells(block, group));
    ResolveMergedCells(cells, group.cells_per_row);
    // The table is a view of `cells`, which must keep its elements in place from here on. The
    // marks are settled by now, as splitting reads them.
    Insert(std::make_unique<FE_TABLE>(cells, group.cells_per_row));
}

// A table must come after the one that it is nested in.
void TableTree::Insert(std::unique_ptr<FE_TABLE> table) {
    FE_TABLE* parent = &root_;
    for (std::size_t level = 1;; ++level) {
        Require(level <= kMaxTableDepth);
        const auto later = parent->children_.upper_bound(table->First());
        FE_TABLE* before = later == parent->children_.begin() ? nullptr : std::prev(later)->second.get();
        FE_TABLE* after = later == parent->children_.end() ? nullptr : later->second.get();
        // A table that begins inside its predecessor must also end there, and the search goes on
        // among that one's children. One with the same first position is nested too, since
        // upper_bound passes equal keys.
        if (before != nullptr && table->First() <= before->Last()) {
            Require(table->Last() <= before->Last());
            parent = before;
            continue;
        }

        if (after != nullptr) {
            // Refuses an overlap with the next sibling, and so also an outer table that arrives
            // after its inner one.
            Require(table->Last() < after->First());
            if (table->Last() + 1 == after->First()) table->followed_by_table_ = after->follows_table_ = true;
        } else if (before != nullptr && before->Last() + 1 == table->First()) {
            before->followed_by_table_ = table->follows_table_ = true;
        }
        const std::uint32_t first = table->First();
        parent->children_.emplace_hint(later, first, std::move(table));
        return;
    }
}

// Answers where the section can end: the position itself outside a top-level table or at its end,
// otherwise the end of the nearest suitable row at or after it. With rows ending at 10, 20 and 30,
// position 15 splits before row 2 and gives 20.
std::uint32_t TableTree::MakeRoomForSectionEnd(std::uint32_t position) {
    const FE_TABLE* table = root_.FindChildAt(position);
    if (table == nullptr || table->Last() == position) return position;
    for (std::size_t row = 1; row < table->Rows(); ++row) {
        if (table->Row(row - 1).back().last < position || !CanBeginTable(*table, row)) continue;
        // Read before the split, after which `table` has only the later rows and the same index
        // would mean another row.
        const std::uint32_t end = table->Row(row - 1).back().last;
        SplitBefore(root_.children_.find(table->First()), row);
        return end;
    }
    // No row can begin a table, so the section end moves behind the whole table.
    return table->Last();
}

// The old table keeps the later rows: splitting it again and again then costs no more than once.
void TableTree::SplitBefore(FE_TABLE::Children::iterator place, std::size_t row) {
    std::unique_ptr<FE_TABLE> rest = std::move(place->second);
    const std::size_t cells = row * rest->cells_per_row_;
    // The head begins where the old table did, so it can take over the map entry without a new
    // key.
    place->second = std::make_unique<FE_TABLE>(rest->cells_.first(cells), rest->cells_per_row_);
    FE_TABLE& head = *place->second;
    rest->cells_ = rest->cells_.subspan(cells);
    rest->follows_table_ = true;
    // Nested tables that begin before the remaining rows go with the head. This needs the
    // shortened cells_, from which First now answers the new start; the ascending keys make the
    // end the right hint.
    while (rest->HasChildren() && rest->children_.begin()->first < rest->First()) {
        head.children_.insert(head.children_.end(), rest->children_.extract(rest->children_.begin()));
    }
    const std::uint32_t first = rest->First();
    root_.children_.emplace_hint(std::next(place), first, std::move(rest));
}

}  // namespace qn::fltexp
