#include "import/features/tables/cell_merges.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "hostdoc/records/block_records.h"
#include "import/features/tables/covered_text.h"
#include "import/features/tables/table_model.h"

namespace qn {
namespace {

// Every row of a group is padded to its longest. Without a limit, one long row under many short ones would multiply
// the size of a small file.
constexpr std::size_t kMaxPaddedRowCells = 256;

void JoinRow(CTblRow& row, CoveredText& covered) {
    CTblCell* head = nullptr;
    for (std::size_t index = 0; index < row.cells.size(); ++index) {
        CTblCell& cell = row.cells[index];
        if (head == nullptr || !cell.horizontal.continues) {
            head = cell.horizontal.restart ? &cell : nullptr;
            continue;
        }
        row.cells[index - 1].joined_right = true;
        cell.joined_left = true;
        head->format.sides.right = cell.format.sides.right;
        covered.Take(cell);
    }
}

bool IsBarePiece(const CTblCell& cell) {
    return cell.joined_left && cell.format.Insets() == 0;
}

// Divides the room up to `right` among the cells. The first keeps its place and, as the head of a run, its whole width.
void ShareWidth(std::span<CTblCell> cells, std::int64_t right) {
    CTblCell& head = cells.front();
    const std::int64_t text_left = std::min(head.left + head.format.Insets(), right);
    const std::int64_t share = (right - text_left) / std::ssize(cells);
    for (std::size_t index = 1; index < cells.size(); ++index) {
        CTblCell& before = cells[index - 1];
        CTblCell& piece = cells[index];
        piece.first = before.last + 1;
        piece.last = before.last;
        piece.left = text_left + share * static_cast<std::int64_t>(index);
        piece.width = share;
        piece.format.sides.top = before.format.sides.top;
        piece.format.sides.bottom = before.format.sides.bottom;
        piece.joined_left = before.joined_right = true;
        piece.joined_above = before.joined_above;
    }
    cells.back().width = right - cells.back().left;
}

// Adds `count` empty pieces to the run of the given cell, and answers the index of the cell they follow.
std::size_t InsertPlaceholderCells(CTblRow& row, std::size_t index, std::size_t count) {
    std::vector<CTblCell>& cells = row.cells;
    const std::size_t last = row.RunEnd(index);
    const std::int64_t right = cells[last].Right();
    const bool was_run = cells[last].joined_left;

    // Pieces from earlier splits give up their room too.
    std::size_t first = last;
    while (IsBarePiece(cells[first])) --first;
    if (was_run && first == last) cells[last].format.ClearInsets();

    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(last + 1), count, CTblCell{});
    ShareWidth(std::span(cells).subspan(first, last - first + 1 + count), right);

    CTblCell& head = cells[first];
    if (was_run && head.joined_above && !head.joined_left) head.width = cells[first + 1].left - head.left;
    return last;
}

// A cell with w:vMerge, together with the cells that are joined to its right.
struct CTblVMergeRecord {
    std::size_t first = 0;
    std::size_t last = 0;
    std::pair<std::int64_t, std::int64_t> edges;
    std::size_t top_row = 0;            // where its merge begins
    CTblVMergeRecord* above = nullptr;  // the one it continues, while its row is being resolved

    std::size_t Span() const { return last - first + 1; }
};

using VMergeRecords = std::vector<CTblVMergeRecord>;

// Resolves the vertical merges of one table, from the top row down.
class VMergeResolver {
public:
    VMergeResolver(TableModel& table, CoveredText& covered) : rows_(table.rows), covered_(covered) {}

    void Run() {
        const auto continues = [](const CTblCell& cell) { return cell.vertical.continues; };
        const auto has_continuation = [&](const CTblRow& row) { return std::ranges::any_of(row.cells, continues); };
        if (std::ranges::none_of(rows_, has_continuation)) return;

        std::vector<CTblRow> unresolved = std::exchange(rows_, {});
        rows_.reserve(unresolved.size());
        for (CTblRow& row : unresolved) AddRow(std::move(row));
    }

private:
    CTblRow& Lower() { return rows_.back(); }
    CTblRow& Upper() { return rows_[rows_.size() - 2]; }

    static std::span<CTblCell> CellsOf(CTblRow& row, const CTblVMergeRecord& record) {
        return std::span(row.cells).subspan(record.first, record.Span());
    }

    void AddRow(CTblRow&& row) {
        rows_.push_back(std::move(row));
        row_length_ = Lower().cells.back().last - Lower().cells.front().first + 1;
        // A group of rows is never cut, so it has to fit into one text block.
        const bool fits_group = group_length_ + row_length_ <= kMaxBlockCharacters;

        CollectRecords();
        for (std::size_t index = 0; index < lower_.size(); ++index) {
            if (lower_[index].above == nullptr) continue;
            if (fits_group && Align(index)) {
                Merge(lower_[index]);
            } else {
                HideBorderAbove(lower_[index]);
            }
        }

        if (row_length_ == 0) {
            // Nothing but continuations: the merges go on from the row above.
            rows_.pop_back();
            return;
        }
        group_length_ = Lower().joined_above ? group_length_ + row_length_ : row_length_;
        std::swap(upper_, lower_);
    }

    void CollectRecords() {
        CTblRow& row = Lower();
        lower_.clear();
        auto candidate = upper_.begin();
        for (std::size_t first = 0; first < row.cells.size(); first = row.RunEnd(first) + 1) {
            const CTblCell& cell = row.cells[first];
            if (!cell.vertical.restart && !cell.vertical.continues) continue;
            const std::size_t last = row.RunEnd(first);
            lower_.push_back({first, last, {cell.left, row.cells[last].Right()}, rows_.size() - 1});
            if (!cell.vertical.continues) continue;

            CTblVMergeRecord& record = lower_.back();
            while (candidate != upper_.end() && candidate->edges < record.edges) ++candidate;
            if (candidate != upper_.end() && candidate->edges == record.edges) {
                record.above = &*candidate++;
            } else {
                for (CTblCell& apart : CellsOf(row, record)) apart.format.sides.top = {};
            }
        }
    }

    // Gives the record and the one above it the same number of cells before, in and after them. When that cannot be
    // done, nothing is changed.
    bool Align(std::size_t index) {
        const CTblVMergeRecord& lower = lower_[index];
        const CTblVMergeRecord& upper = *lower.above;
        const std::size_t lower_after = Lower().cells.size() - lower.last - 1;
        const std::size_t upper_after = Upper().cells.size() - upper.last - 1;
        if (lower.first == upper.first && lower.last == upper.last && lower_after == upper_after) return true;

        const std::size_t cells = std::max(lower.first, upper.first) + std::max(lower.Span(), upper.Span()) +
                                  std::max(lower_after, upper_after);
        if (cells > kMaxPaddedRowCells) return false;
        // Splitting a cell that is merged already would add as many cells to the row above.
        if (lower.first < upper.first && (lower.first == 0 || Lower().cells[lower.first - 1].joined_above))
            return false;
        if (lower.first > upper.first && upper.first == 0) return false;
        if (lower_after < upper_after && FreeCellAfter(index) == Lower().cells.size()) return false;
        if (lower_after > upper_after && upper_after == 0) return false;

        if (lower.first < upper.first) SplitLower(lower.first - 1, upper.first - lower.first);
        if (lower.first > upper.first) SplitUpper(upper.first - 1, lower.first - upper.first);
        if (lower_after < upper_after) SplitLower(FreeCellAfter(index), upper_after - lower_after);
        if (lower_after > upper_after) SplitUpper(upper.last + 1, lower_after - upper_after);
        if (lower.last < upper.last) SplitLower(lower.last, upper.last - lower.last);
        if (lower.last > upper.last) SplitUpper(upper.last, lower.last - upper.last);
        return true;
    }

    // The first cell after the record that is not about to be merged itself.
    std::size_t FreeCellAfter(std::size_t index) const {
        std::size_t cell = lower_[index].last + 1;
        for (++index; index < lower_.size() && lower_[index].above != nullptr && lower_[index].first == cell; ++index) {
            cell = lower_[index].last + 1;
        }
        return cell;
    }

    static void Split(CTblRow& row, VMergeRecords& records, std::size_t index, std::size_t count) {
        const std::size_t split = InsertPlaceholderCells(row, index, count);
        for (CTblVMergeRecord& record : records) {
            if (record.first > split) record.first += count;
            if (record.last >= split) record.last += count;
        }
    }

    void SplitLower(std::size_t index, std::size_t count) { Split(Lower(), lower_, index, count); }

    // The whole group that the upper row ends has to grow alike.
    void SplitUpper(std::size_t index, std::size_t count) {
        Split(Upper(), upper_, index, count);
        for (std::size_t row = rows_.size() - 2; rows_[row].joined_above; --row) {
            InsertPlaceholderCells(rows_[row - 1], index, count);
        }
    }

    void Merge(CTblVMergeRecord& record) {
        Lower().joined_above = true;
        record.top_row = record.above->top_row;

        const std::span<CTblCell> cells = CellsOf(Lower(), record);
        CTblCell& head = cells.front();
        rows_[record.top_row].cells[record.first].format.sides.bottom = head.format.sides.bottom;
        row_length_ -= head.TextLength();
        covered_.Take(head);
        if (cells.size() > 1) head.width = cells[1].left - head.left;
        for (CTblCell& cell : cells) {
            cell.joined_above = true;
            cell.format.sides.bottom = head.format.sides.bottom;
        }
    }

    void HideBorderAbove(const CTblVMergeRecord& record) {
        const CTblVMergeRecord& upper = *record.above;
        for (CTblCell& cell : CellsOf(Lower(), record)) cell.format.sides.top = {};
        for (CTblCell& cell : CellsOf(Upper(), upper)) cell.format.sides.bottom = {};
        for (CTblCell& cell : CellsOf(rows_[upper.top_row], upper)) cell.format.sides.bottom = {};
    }

    std::vector<CTblRow>& rows_;  // those resolved so far, and last the one being resolved
    CoveredText& covered_;
    VMergeRecords upper_;
    VMergeRecords lower_;
    std::int32_t group_length_ = 0;  // the characters in the group that the upper row ends
    std::int32_t row_length_ = 0;    // the characters left in the lower row
};

}  // namespace

void JoinHMerge(TableModel& table, CoveredText& covered) {
    for (CTblRow& row : table.rows) JoinRow(row, covered);
    table.ForEachNested([&](TableModel& nested) { JoinHMerge(nested, covered); });
}

void ResolveVMerge(TableModel& table, CoveredText& covered) {
    VMergeResolver(table, covered).Run();
    table.ForEachNested([&](TableModel& nested) { ResolveVMerge(nested, covered); });
}

}  // namespace qn
