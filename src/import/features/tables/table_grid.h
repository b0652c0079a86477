#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qn {

// The column widths of a table being read. They start as w:tblGrid declares them and give way to what the rows need.
// Columns are given as a range from `first` up to `end`.
class TableGrid {
public:
    void AddGridColumn(std::int32_t width);

    std::size_t Columns() const { return widths_.size(); }
    std::int64_t Total() const { return total_; }
    // False while neither w:tblGrid nor a cell nor a width before has given any column a width.
    bool HasStatedWidths() const { return stated_; }

    // What a w:gridSpan is worth.
    std::size_t LimitSpan(std::int32_t span) const;

    // Appends the columns that a cell of this preferred width (0: none) needs.
    void Cover(std::size_t first, std::size_t end, std::int32_t preferred);

    // Adds what the columns lack of the preferred width to the last of them. False when they lack nothing.
    bool Widen(std::size_t first, std::size_t end, std::int32_t preferred);

    // Scales the grid down to the table's width, unless that is 0.
    void ScaleWidths(std::int32_t table_width);

    std::vector<std::int32_t> TakeWidths() { return std::move(widths_); }

private:
    void Append(std::size_t count, std::int32_t width);

    std::vector<std::int32_t> widths_;
    std::size_t declared_ = 0;
    std::int64_t total_ = 0;
    bool stated_ = false;
};

}  // namespace qn
