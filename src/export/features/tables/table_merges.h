#pragma once

#include <cstddef>
#include <span>

namespace qn::fltexp {

struct FE_CELL;

// Drops the merge marks of a table's cells that cannot hold, finds the cells that vertical merges continue, and gives
// the cells of each merge the outline of its top cell. Fails for a continuation that lines up with nothing above it.
void ResolveMergedCells(std::span<FE_CELL> cells, std::size_t cells_per_row);

}  // namespace qn::fltexp
