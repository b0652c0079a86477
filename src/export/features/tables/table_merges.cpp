#include "export/features/tables/table_merges.h"

#include <utility>
#include <vector>

#include "base/error.h"
#include "export/features/tables/table_tree.h"

namespace qn::fltexp {
namespace {

using Row = std::span<FE_CELL>;

// A cell with text is never hidden, and nothing lies to the left of a row or above a table.
void DropImpossibleMarks(Row row, bool is_first_row) {
    row.front().covered = false;
    for (FE_CELL& cell : row) {
        if (!cell.IsEmpty()) cell.covered = false;
        if (!cell.IsEmpty() || is_first_row || cell.covered) cell.continues_above = false;
    }
}

// A vertical merge of cells that have the same edges.
struct FE_MERGE {
    const FE_CELL* top = nullptr;
    FE_CELL* bottom = nullptr;
};

// Follows the vertical merges down a table.
class MergeTracker {
public:
    explicit MergeTracker(std::size_t cells_per_row) : upper_merges_(cells_per_row), lower_merges_(cells_per_row) {}

    void MatchRows(Row upper, Row lower) {
        std::size_t above = 0;
        for (std::size_t index = 0; index < lower.size(); ++index) {
            FE_CELL& cell = lower[index];
            if (!cell.continues_above) continue;
            while (above < upper.size() &&
                   (upper[above].left < cell.left || (upper[above].width == 0 && above < index))) {
                ++above;
            }
            Require(above < upper.size() && upper[above].left == cell.left);

            const std::size_t head = above;
            above = MarkContinued(upper, head, lower[RunEnd(lower, index)].Right());
            if (above != RunEnd(upper, head) + 1) continue;
            FE_MERGE merge = std::exchange(upper_merges_[head], {});
            if (!upper[head].continues_above) merge.top = &upper[head];
            if (merge.top != nullptr) lower_merges_[index] = Extend(merge, cell);
        }
        CloseMerges();
        std::swap(upper_merges_, lower_merges_);
    }

    // Those that end with the row matched last.
    void CloseMerges() {
        for (FE_MERGE& merge : upper_merges_) {
            if (merge.top != nullptr) TakeSide(&HostSides<I16>::bottom, &HostSides<U32>::bottom, merge);
            merge = {};
        }
    }

private:
    // Marks the cells from `index` up to the right edge, and answers the index after them.
    static std::size_t MarkContinued(Row upper, std::size_t index, std::int64_t right) {
        for (;;) {
            Require(index < upper.size());
            const std::size_t last = RunEnd(upper, index);
            while (index <= last) upper[index++].continued_below = true;
            Require(upper[last].Right() <= right);
            if (upper[last].Right() == right) return index;
        }
    }

    static FE_MERGE Extend(FE_MERGE merge, FE_CELL& cell) {
        merge.bottom = &cell;
        TakeSide(&HostSides<I16>::left, &HostSides<U32>::left, merge);
        TakeSide(&HostSides<I16>::right, &HostSides<U32>::right, merge);
        return merge;
    }

    // The host draws a merge from its top cell alone; in a w:tbl every cell draws its own part of the outline.
    static void TakeSide(I16 HostSides<I16>::* length, U32 HostSides<U32>::* color, const FE_MERGE& merge) {
        const HostCellFormat& from = merge.top->format;
        HostCellFormat& to = merge.bottom->format;
        to.border_widths.*length = from.border_widths.*length;
        to.margins.*length = from.margins.*length;
        to.border_colors.*color = from.border_colors.*color;
    }

    // By the index of the merge's cell in each of the two rows.
    std::vector<FE_MERGE> upper_merges_;
    std::vector<FE_MERGE> lower_merges_;
};

}  // namespace

void ResolveMergedCells(std::span<FE_CELL> cells, std::size_t cells_per_row) {
    Row upper = cells.first(cells_per_row);
    DropImpossibleMarks(upper, true);
    if (cells.size() == cells_per_row) return;

    MergeTracker merges(cells_per_row);
    for (std::size_t offset = cells_per_row; offset < cells.size(); offset += cells_per_row) {
        const Row lower = cells.subspan(offset, cells_per_row);
        DropImpossibleMarks(lower, false);
        merges.MatchRows(upper, lower);
        upper = lower;
    }
    merges.CloseMerges();
}

}  // namespace qn::fltexp
