#include "hostdoc/text/divided_row.h"

#include <algorithm>

#include "base/error.h"
#include "base/numeric.h"
#include "hostdoc/records/block_records.h"

namespace qn {
namespace {

// The edges of two cells, whichever way the row runs.
std::pair<std::int64_t, std::int64_t> OuterEdges(const CellRecord& one, const CellRecord& other) {
    return {std::min(one.left, other.left),
            std::max(std::int64_t{one.left} + one.width, std::int64_t{other.left} + other.width)};
}

}  // namespace

DividedRow::DividedRow(std::span<const CellRecord> cells)
    : cells_(cells), last_(std::ranges::max(cells, {}, &CellRecord::last).last) {
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (index == 0 || (cells[index].flags & HostCellRecord::kJoinedLeft) == 0) heads_.push_back(index);
    }
}

std::vector<CellRecord> DividedRow::CellsIn(std::int32_t first, std::int32_t last) const {
    const auto head = [&](std::size_t index) -> const CellRecord& { return cells_[index]; };
    const auto from = std::ranges::lower_bound(heads_, first, {}, [&](std::size_t index) { return head(index).last; });
    const auto to = std::ranges::upper_bound(heads_, last, {}, [&](std::size_t index) { return head(index).first; });

    // An empty cell has nothing to show, and would come back with a paragraph of its own.
    std::vector<CellRecord> shown;
    for (auto run = from; run < to; ++run) {
        if (head(*run).first <= head(*run).last)
            shown.push_back(JoinedRun(static_cast<std::size_t>(run - heads_.begin())));
    }
    Require(!shown.empty());
    return shown;
}

CellRecord DividedRow::JoinedRun(std::size_t run) const {
    const std::size_t end = run + 1 < heads_.size() ? heads_[run + 1] : cells_.size();
    CellRecord cell = cells_[heads_[run]];
    const auto [left, right] = OuterEdges(cell, cells_[end - 1]);
    cell.left = Saturate<std::int32_t>(left);
    cell.width = Saturate<std::int32_t>(right - left);
    cell.flags = 0;  // a row of its own continues no merge
    return cell;
}

}  // namespace qn
