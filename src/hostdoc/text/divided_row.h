#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "hostdoc/text/text_buffer.h"

namespace qn {

// A table row longer than a block, which goes on from block to block. In each block it is a row of its own of the cells
// that have text there, each where it stands in the row; the cells of a horizontal merge become one cell as wide.
class DividedRow {
public:
    explicit DividedRow(std::span<const CellRecord> cells);

    // The story's position of the row's last character.
    std::int32_t Last() const { return last_; }

    // The cells that a block holding the story's positions from `first` to `last` shows, in positions of the story.
    std::vector<CellRecord> CellsIn(std::int32_t first, std::int32_t last) const;

private:
    // A cell and those that it covers, as one cell.
    CellRecord JoinedRun(std::size_t run) const;

    std::span<const CellRecord> cells_;
    std::vector<std::size_t> heads_;  // of each run: a cell and the ones that it covers
    std::int32_t last_ = 0;
};

}  // namespace qn
