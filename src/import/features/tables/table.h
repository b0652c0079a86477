#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "import/features/tables/table_bands.h"
#include "import/features/tables/table_grid.h"
#include "import/features/tables/table_model.h"
#include "import/features/tables/table_props.h"
#include "import/features/tables/table_scanner.h"
#include "import/properties/char_format.h"
#include "import/properties/para_format.h"

namespace qn {

class FormatLayers;
class Theme;
struct FormatState;
struct PropertyTokenList;
struct StyleRecord;

// One w:tbl while it is open. It collects the properties of the table, of each row and of each cell over those of the
// table style, and turns each finished row into a row of a TableModel.
class CTbl {
public:
    struct Context {
        FormatState& formats;
        FormatLayers& layers;
        const Theme& theme;
        std::int32_t text_width = 0;
        bool is_nested = false;
        bool first_cell_margin_rule = true;  // a top-level table's indent is that of its first cell's text
    };

    CTbl(const Context& context, TableScanRecord scan);

    // Null, or any other kind of style than a table style, means none.
    void SetTableStyle(const StyleRecord* style);
    void ApplyTableProperties(const TableProperties& stated);
    void AddGridColumn(std::int32_t width) { grid_.AddGridColumn(width); }
    // The position of a floating table is that of its edge. It becomes a table in the text.
    void MarkFloating() { floating_ = true; }

    // `key` is the element number of the w:tr. False for a row without cells, which is left out.
    bool BeginRow(std::uint32_t key);
    void ApplyRowExceptions(const TableProperties& stated);
    void ApplyRowProperties(const RowProperties& stated) { row_.Apply(stated); }
    void EndRow();

    // `position` is the length of the story's text. The cell's last position is for the caller to set.
    void BeginCell(std::int32_t position);
    void ApplyCellProperties(const CellProperties& stated);
    CTblCell& CurrentCell() { return model_.rows.back().cells.back(); }

    // See CTblNesting.
    std::uint32_t CellClosingKey() const;
    bool ApplyCellDefaults() const;

    TableModel Finish();

private:
    struct TextFormats {
        CParaFormat paragraph;
        CCharFormat run;
    };

    void ApplyStyleProperties(const PropertyTokenList& properties);
    void ApplyConditionalStyles(std::uint32_t bands);
    void ApplyCellConditionalStyles(CTblCellProps& cell);
    TextFormats CurrentFormats() const;
    void SetCurrentFormats(const TextFormats& formats) const;

    bool IsFirstRow() const { return model_.rows.size() == 1; }
    bool IsLastRow() const { return model_.rows.size() == scan_.rows.size(); }

    void ResolveCells(CTblRow& row) const;
    void ResolvePlacement(CTblRow& row);
    std::int32_t FirstCellMargin(const CTblCell& first);
    void AssignColumns(CTblRow& row);
    void WidenColumns(const CTblRow& row);
    std::int32_t PreferredWidth(std::size_t cell) const;

    Context context_;
    TableScanRecord scan_;
    TableModel model_;
    TableGrid grid_;
    TableBands bands_;
    std::size_t cells_begun_ = 0;
    std::int32_t first_cell_margin_ = 0;
    std::int32_t first_row_width_ = 0;  // the table's width as the document states it
    bool floating_ = false;

    // What every row and cell starts from.
    const StyleRecord* style_ = nullptr;
    CTblProps table_;
    BorderSet style_borders_;
    CTblRowProps default_row_;
    CTblCellProps default_cell_;
    TextFormats default_formats_;

    // The current row.
    CTblProps row_table_;
    CellMargins band_cell_margins_;  // what a w:tblCellMar of the row starts from
    CTblRowProps row_;
    std::vector<CTblCellProps> cells_;
    TextFormats cell_formats_;
};

}  // namespace qn
