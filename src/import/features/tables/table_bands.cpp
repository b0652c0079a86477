/*
 * Works out the style bits for one row or cell at a time from the table's look flags and band
 * sizes. BeginRow has to run before the BeginCell calls of its row, as it restarts the column
 * count and keeps the row's bits, which go into each cell's result. A first or last row or column
 * takes the place of a stripe in its own direction.
 */
#include "import/features/tables/table_bands.h"

#include "import/features/tables/table_props.h"
#include "import/table_flags.h"

namespace qn {

using namespace cnf_style;

namespace {

bool Looks(const CTblProps& table, std::uint32_t look) {
    return (table.look & look) != 0;
}

}  // namespace

// With a band size of 2, successive calls give the places 1, 2, 1, 2, and the parity flips on the
// third.
void TableBands::Stripes::Advance(std::int32_t band_size) {
    if (++place <= band_size) return;
    even = !even;
    place = 1;
}

std::uint32_t TableBands::BeginRow(const CTblProps& table, bool is_first, bool is_last) {
    columns_ = {};
    std::uint32_t stripe = 0;
    if (!Looks(table, table_look::kNoHBand) && table.row_band_size != 0) {
        rows_.Advance(table.row_band_size);
        stripe = rows_.even ? kEvenHBand : kOddHBand;
    }

    std::uint32_t ends = 0;
    if (is_first && Looks(table, table_look::kFirstRow)) ends |= kFirstRow;
    if (is_last && Looks(table, table_look::kLastRow)) ends |= kLastRow;
    // A first or last row takes no place in a band: from 0, the next row gets place 1 without a
    // flip.
    if (ends != 0) rows_.place = 0;
    row_bands_ = ends != 0 ? ends : stripe;
    return row_bands_;
}

std::uint32_t TableBands::BeginCell(const CTblProps& table, bool is_first, bool is_last) {
    std::uint32_t stripe = 0;
    if (!Looks(table, table_look::kNoVBand) && table.column_band_size != 0) {
        columns_.Advance(table.column_band_size);
        stripe = columns_.even ? kEvenVBand : kOddVBand;
    }

    // A corner needs both its row and its column in force, so it reads the bits that BeginRow
    // left.
    const auto corners = [this](std::uint32_t top, std::uint32_t bottom) {
        return ((row_bands_ & kFirstRow) != 0 ? top : 0) | ((row_bands_ & kLastRow) != 0 ? bottom : 0);
    };
    std::uint32_t ends = 0;
    if (is_first && Looks(table, table_look::kFirstColumn)) {
        ends |= kFirstColumn | corners(kFirstRowFirstColumn, kLastRowFirstColumn);
    }
    if (is_last && Looks(table, table_look::kLastColumn)) {
        ends |= kLastColumn | corners(kFirstRowLastColumn, kLastRowLastColumn);
    }
    if (ends != 0) columns_.place = 0;
    return row_bands_ | (ends != 0 ? ends : stripe);
}

void TableBands::SetTblLook(std::uint32_t look) {
    if ((look & table_look::kNoHBand) == 0) return;
    rows_.place = 0;
    row_bands_ &= ~(kOddHBand | kEvenHBand);
}

}  // namespace qn
