#pragma once

#include <cstdint>

#include "import/features/tables/table_model.h"

namespace qn {

class Theme;
struct BorderSet;
struct CTblCellProps;
struct CTblProps;
struct StyleRecord;

// All that decides the format of a cell besides its own properties.
struct CellSurroundings {
    const Theme& theme;
    const StyleRecord* style = nullptr;
    const BorderSet& style_borders;  // the style's w:tblBorders
    const CTblProps& table;          // with the exceptions of the row
    std::int32_t row_height = 0;
    std::int32_t place_in_row_band = 0;  // from 1
    HostSides<bool> at_edge{};           // of the table
};

CellFormat ResolveCellFormat(const CTblCellProps& cell, const CellSurroundings& around);

}  // namespace qn
