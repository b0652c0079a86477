#pragma once

#include <cstdint>
#include <optional>

#include "import/features/tables/table_model.h"
#include "import/properties/property_records.h"
#include "import/table_flags.h"

// The properties in force for the table, row and cell being read, as far as the host can show them. Lengths are twips.

namespace qn {

struct CellProperties;
struct RowProperties;
struct TableProperties;

// What a w:tblPr sets, and a w:tblPrEx may change for one row.
struct CTblProps {
    static constexpr std::int32_t kDefaultSideMargin = 108;

    std::uint32_t look = table_look::kFirstRow | table_look::kFirstColumn | table_look::kNoVBand;
    bool right_to_left = false;
    std::int32_t column_band_size = 0;
    std::int32_t row_band_size = 0;
    std::int32_t indent = 0;
    ST_JcTable alignment = ST_JcTable::start;
    std::int32_t width = 0;  // 0: that of the grid
    BorderSet borders;
    CellMargins cell_margins{kDefaultSideMargin, 0, kDefaultSideMargin, 0};

    // All but the borders, which a style keeps apart from the table's own. Percentages refer to `text_width`.
    void Apply(const TableProperties& stated, std::int32_t text_width);
};

struct CTblRowProps {
    std::optional<ST_JcTable> alignment;  // wins over the table's
    WidthSpec width_before;
    std::int32_t grid_before = 0;
    std::int32_t height = 0;  // negative for an exact one
    bool cannot_split = false;
    bool is_header = false;

    void Apply(const RowProperties& stated);
};

struct CTblCellProps {
    WidthSpec width;
    BorderSet borders;  // its own; those of a style stay in the style
    CellMargins margins;
    std::optional<Shading> shading;
    std::int32_t grid_span = 1;
    HostVerticalAlignment vertical_alignment = HostVerticalAlignment::top;
    MergeRequest horizontal;
    MergeRequest vertical;

    std::uint32_t bands = 0;         // cnf_style
    std::int32_t place_in_band = 0;  // from 1, in its band of columns

    // All but the borders.
    void Apply(const CellProperties& stated);
};

// 0 for a width that is automatic or not above 0. Percentages refer to `total`.
std::int32_t PreferredTwips(WidthSpec width, std::int32_t total);

}  // namespace qn
