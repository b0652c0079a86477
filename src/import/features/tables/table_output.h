#pragma once

#include <cstdint>

namespace qn {

class CTextBuffer;
struct TableModel;

// Completes an outermost table whose text ends the buffer: lays it out, makes its merges, and adds its rows and cells
// and those of its nested tables to the buffer.
void FinishTable(TableModel table, std::int32_t text_width, CTextBuffer& buffer);

}  // namespace qn
