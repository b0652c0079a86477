#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "hostdoc/records/format_records.h"

namespace qn {

struct BlockRowGroup;
struct HostTextBlock;

namespace fltexp {

struct FE_CELL {
    // Text positions, the end character included. A cell without text has first > last.
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::int64_t left = 0;
    std::int64_t width = 0;
    HostCellFormat format;

    bool covered = false;  // by the cell on its left; it is not written
    bool continues_above = false;
    bool continued_below = false;

    bool IsEmpty() const { return first > last; }
    std::int64_t Right() const { return left + width; }
};

using FE_ROW = std::span<const FE_CELL>;

// The index of the last cell that the given one covers, or its own.
std::size_t RunEnd(FE_ROW row, std::size_t index);

// One group of rows, which becomes one w:tbl. The root of a tree has no rows, only children.
class FE_TABLE {
public:
    struct CellPlace {
        FE_ROW row;
        const FE_CELL* cell = nullptr;
    };

    FE_TABLE() = default;
    FE_TABLE(std::span<const FE_CELL> cells, std::size_t cells_per_row)
        : cells_(cells), cells_per_row_(cells_per_row) {}

    std::uint32_t First() const { return cells_.front().first; }
    std::uint32_t Last() const { return cells_.back().last; }
    std::size_t Rows() const { return cells_.size() / cells_per_row_; }
    FE_ROW Row(std::size_t index) const { return cells_.subspan(index * cells_per_row_, cells_per_row_); }

    // Whether a sibling ends right before it, or begins right after it.
    bool FollowsTable() const { return follows_table_; }
    bool IsFollowedByTable() const { return followed_by_table_; }

    bool HasChildren() const { return !children_.empty(); }
    // The child that holds the position, or null.
    const FE_TABLE* FindChildAt(std::uint32_t position) const;
    // The first child that begins at or after the position, or null.
    const FE_TABLE* FindChildFrom(std::uint32_t position) const;
    // The cell that holds the position; nothing for a position outside the table.
    std::optional<CellPlace> FindCellAt(std::uint32_t position) const;

private:
    friend class TableTree;
    using Children = std::map<std::uint32_t, std::unique_ptr<FE_TABLE>>;

    std::span<const FE_CELL> cells_;
    std::size_t cells_per_row_ = 0;
    bool follows_table_ = false;
    bool followed_by_table_ = false;
    Children children_;  // by first position
};

// A block's tables are written next to those of the blocks around it, and word processors join tables that touch.
struct BlockNeighbours {
    bool previous_ends_with_table = false;
    bool next_begins_with_table = false;
};

// The tables of one text block. The block stores them side by side; only their positions tell which is nested in which.
class TableTree {
public:
    // Forgets the tables of the block before. Fails for tables that overlap, or that do not fit the text or themselves.
    // The neighbours tell whether the blocks before and after end and begin with a table that this block's touch.
    void CollectTables(const HostTextBlock& block, BlockNeighbours neighbours);

    // Whether a top-level table reaches the block's last character, and so touches one that begins the next block.
    bool EndsWithTable() const { return ends_with_table_; }

    // Null when the block has no table.
    const FE_TABLE* Root() const { return root_.HasChildren() ? &root_ : nullptr; }

    // A section cannot end inside a w:tbl. Answers where one that is to end at the position does end: there, or with
    // the next row after which the table can be split, or with the table. For each section of the block in order.
    std::uint32_t MakeRoomForSectionEnd(std::uint32_t position);

private:
    void AddTable(const HostTextBlock& block, const BlockRowGroup& group);
    void Insert(std::unique_ptr<FE_TABLE> table);
    void SplitBefore(FE_TABLE::Children::iterator place, std::size_t row);

    void MarkTablesAtEdges(const HostTextBlock& block, BlockNeighbours neighbours);

    std::deque<std::vector<FE_CELL>> cells_;  // of each row group
    FE_TABLE root_;
    bool ends_with_table_ = false;
};

}  // namespace fltexp
}  // namespace qn
