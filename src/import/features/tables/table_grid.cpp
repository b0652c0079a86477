/*
 * Keeps a width and a sized mark for each column, and a 64-bit sum of the widths. Append adds to
 * all three together, so that the two lists stay equally long. Declared columns come first, cells
 * may then extend or widen the grid, and MoveInto empties both lists into the model.
 */
#include "import/features/tables/table_grid.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <utility>

#include "import/features/tables/table_model.h"

namespace qn {
namespace {

constexpr std::size_t kMaxUndeclaredSpan = 63;

}  // namespace

void TableGrid::AddGridColumn(std::int32_t width) {
    Append(1, std::max(width, 0), width > 0);
    ++declared_;
}

// With 20 declared columns a span of 100 counts as 63, with 200 it stays 100; zero and negative
// spans count as 1.
std::size_t TableGrid::LimitSpan(std::int32_t span) const {
    return std::min(static_cast<std::size_t>(std::max(span, 1)), std::max(kMaxUndeclaredSpan, declared_));
}

void TableGrid::Cover(std::size_t first, std::size_t end, std::int32_t preferred) {
    if (end <= Columns()) return;
    const std::size_t count = end - Columns();
    // The preferred width can only be split over the new columns when the cell lies wholly in
    // them. Otherwise it also includes columns that already have a width.
    const bool has_own_width = first == Columns() && preferred > 0;
    Append(count, has_own_width ? preferred / static_cast<std::int32_t>(count) : kUndeclaredColumnWidth, has_own_width);
}

bool TableGrid::Widen(std::size_t first, std::size_t end, std::int32_t preferred) {
    if (Columns() > kMaxFittedColumns || preferred <= 0) return false;
    // The columns count as sized even when they turn out wide enough and the result is false.
    std::fill(sized_.begin() + static_cast<std::ptrdiff_t>(first), sized_.begin() + static_cast<std::ptrdiff_t>(end),
              true);
    const std::span<std::int32_t> columns = std::span(widths_).subspan(first, end - first);
    const std::int64_t lack = preferred - std::accumulate(columns.begin(), columns.end(), std::int64_t{0});
    if (lack <= 0) return false;
    columns.back() += static_cast<std::int32_t>(lack);
    total_ += lack;
    return true;
}

void TableGrid::ScaleWidths(std::int32_t table_width) {
    if (table_width == 0 || table_width >= total_ || Columns() > kMaxFittedColumns) return;
    std::int64_t sum = 0;
    // Three columns of 100 scaled to 200 become 67, 67 and 66. Four columns of 1 scaled to 2 round
    // to 1, 1, 1, which leaves less than nothing for the last, hence its floor of 0.
    for (std::int32_t& width : std::span(widths_).first(Columns() - 1)) {
        width = static_cast<std::int32_t>((std::int64_t{width} * table_width + total_ / 2) / total_);
        sum += width;
    }
    // The last column takes the rounding errors, as far as it can.
    widths_.back() = static_cast<std::int32_t>(std::max<std::int64_t>(table_width - sum, 0));
    total_ = table_width;
}

void TableGrid::MoveInto(TableModel& table) {
    table.column_widths = std::move(widths_);
    table.sized_columns = std::move(sized_);
}

void TableGrid::Append(std::size_t count, std::int32_t width, bool sized) {
    widths_.insert(widths_.end(), count, width);
    sized_.insert(sized_.end(), count, sized);
    total_ += static_cast<std::int64_t>(count) * width;
}

}  // namespace qn
