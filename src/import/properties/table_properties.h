#pragma once

#include <cstdint>
#include <optional>

#include "import/properties/property_readers.h"
#include "import/properties/property_records.h"

namespace qn {

// What a w:tblPr or a w:tblPrEx states. Here and below, numbers and widths are as the document gives them.
struct TableProperties {
    std::optional<bool> right_to_left;
    std::optional<ST_JcTable> alignment;
    std::optional<bool> fixed_layout;
    std::optional<std::uint32_t> look;  // table_look
    std::optional<std::int32_t> column_band_size;
    std::optional<std::int32_t> row_band_size;
    std::optional<WidthSpec> width;
    std::optional<std::int32_t> indent;
    std::optional<BorderSet> borders;
    std::optional<CellMargins> cell_margins;
    std::optional<Shading> shading;
};

// What a w:trPr states.
struct RowProperties {
    std::optional<bool> cannot_split;
    std::optional<bool> header_row;
    std::optional<std::int32_t> grid_before;
    std::optional<std::int32_t> grid_after;
    std::optional<ST_JcTable> alignment;
    std::optional<std::int32_t> height;  // at least when positive, exactly when negative, 0 automatic
    std::optional<WidthSpec> width_before;
    std::optional<WidthSpec> width_after;
};

// What a w:tcPr states.
struct CellProperties {
    std::optional<std::int32_t> grid_span;
    std::optional<ST_Merge> horizontal_merge;
    std::optional<ST_Merge> vertical_merge;
    std::optional<std::optional<ST_VerticalJc>> vertical_alignment;  // may state one that we do not know
    std::optional<WidthSpec> width;
    std::optional<BorderSet> borders;
    std::optional<CellMargins> margins;
    std::optional<Shading> shading;
};

// Reads table, row and cell properties, for a table itself or for a table style. Each call takes the property element
// that is starting; the target must stay in place until that element ends.
class TablePropertyReader {
public:
    TablePropertyReader(Parser& parser, PropertyUse use) : parser_(parser), use_(use), sides_(parser) {}

    void ReadTableProperty(TableProperties& table);  // all but w:tblStyle
    void ReadRowProperty(RowProperties& row);
    void ReadCellProperty(CellProperties& cell);

private:
    std::optional<std::int32_t> ReadBandSize();
    std::optional<ST_Merge> ReadMerge();

    Parser& parser_;
    PropertyUse use_;
    SideGroupReader sides_;
};

}  // namespace qn
