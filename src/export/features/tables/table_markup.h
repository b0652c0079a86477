#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/xml/node.h"
#include "export/features/tables/table_tree.h"

namespace qn {

// Writes the elements of one table with their properties. The host formats only cells: the table gets the grid of
// their edges and the borders and margins of a few of them, and each cell states where it differs.
class TableMarkup {
public:
    struct Line {
        std::uint32_t eighths = 0;
        std::uint32_t color = 0;  // 0 for no line

        bool operator==(const Line&) const = default;
    };

    explicit TableMarkup(const fltexp::FE_TABLE& table);

    // Each answers the element it has added.
    CXmlNode AddTable(CXmlNode container, bool is_top_level) const;
    CXmlNode AddRow(CXmlNode container, std::size_t row) const;
    CXmlNode AddCell(CXmlNode container, std::size_t row, std::size_t column) const;

private:
    void ComputeTableGrid();
    void SummarizeTableBorders();
    std::ptrdiff_t EdgeIndex(std::int64_t edge) const;

    void WriteTableBorders(CXmlNode properties) const;
    void WriteTableGrid(CXmlNode table) const;
    void WriteGridGaps(CXmlNode properties, fltexp::FE_ROW row) const;
    void WriteCellBorders(CXmlNode properties, std::size_t row, std::size_t column) const;
    void WriteCellMargins(CXmlNode properties, const HostCellFormat& format) const;

    const fltexp::FE_TABLE* table_ = nullptr;
    std::vector<std::int64_t> edges_;  // ascending
    HostSides<Line> outline_;
    Line inside_h_;
    Line inside_v_;
    HostSides<std::int32_t> margins_;
};

}  // namespace qn
