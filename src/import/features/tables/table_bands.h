#pragma once

#include <cstdint>

namespace qn {

struct CTblProps;

// Finds the bands of a table style that each row and cell belongs to, as cnf_style bits. Rows, and the cells of each
// row, come in order.
class TableBands {
public:
    std::uint32_t BeginRow(const CTblProps& table, bool is_first, bool is_last);
    std::uint32_t BeginCell(const CTblProps& table, bool is_first, bool is_last);

    // For a w:tblLook of the current row.
    void SetTblLook(std::uint32_t look);

    // From 1; 0 outside the alternating bands.
    std::int32_t PlaceInRowBand() const { return rows_.place; }
    std::int32_t PlaceInColumnBand() const { return columns_.place; }

private:
    struct Stripes {
        bool even = false;
        std::int32_t place = 0;

        void Advance(std::int32_t band_size);
    };

    Stripes rows_;
    Stripes columns_;
    std::uint32_t row_bands_ = 0;
};

}  // namespace qn
