#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qn {

struct TableModel;

// The column widths of a table being read. They start as w:tblGrid declares them and give way to what the rows need.
// Columns are given as a range from `first` up to `end`.
class TableGrid {
public:
    void AddGridColumn(std::int32_t width);

    std::size_t Columns() const { return widths_.size(); }
    std::int64_t Total() const { return total_; }

    // What a w:gridSpan is worth.
    std::size_t LimitSpan(std::int32_t span) const;

    // Appends the columns that a cell of this preferred width (0: none) needs.
    void Cover(std::size_t first, std::size_t end, std::int32_t preferred);

    // Adds what the columns lack of the preferred width to the last of them. False when they lack nothing.
    bool Widen(std::size_t first, std::size_t end, std::int32_t preferred);

    // Scales the grid down to the table's width, unless that is 0.
    void ScaleWidths(std::int32_t table_width);

    // Into the model, with the columns that w:tblGrid, a cell or a width before has given a width.
    void MoveInto(TableModel& table);

private:
    void Append(std::size_t count, std::int32_t width, bool sized);

    std::vector<std::int32_t> widths_;
    std::vector<bool> sized_;
    std::size_t declared_ = 0;
    std::int64_t total_ = 0;
};

}  // namespace qn
