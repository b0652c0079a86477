#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qn {

class CTbl;

// The tables that are open in the content parse of a story, for those who read what stands in a cell.
class CTblNesting {
public:
    CTblNesting();
    ~CTblNesting();

    bool InTable() const { return !open_.empty(); }
    std::size_t Depth() const { return open_.size(); }

    // The key of the last paragraph of the innermost cell; 0 outside tables.
    std::uint32_t CellClosingKey() const;

    // Makes the current paragraph and run formats those that the table style gives the innermost cell. False, with
    // nothing changed, when that table has no style. Only in a table.
    bool ApplyCellDefaults() const;

    // The innermost table. Only in a table.
    CTbl& Current() const { return *open_.back(); }

    void Push(std::unique_ptr<CTbl> table);
    std::unique_ptr<CTbl> Pop();

private:
    std::vector<std::unique_ptr<CTbl>> open_;
};

}  // namespace qn
