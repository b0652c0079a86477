#pragma once

#include <cstdint>

namespace qn {

struct TableModel;

// Turns the grid columns of every cell into a left edge and a width: the rows of an outermost table are placed in the
// text width, nested tables are fitted into their cells. Fails when a nested row cannot be made narrow enough.
void LayoutColumns(TableModel& table, std::int32_t text_width);

}  // namespace qn
