/*
 * Keeps the open tables as a stack with the innermost at the back, and owns them until Pop hands
 * them out.
 */
#include "import/features/tables/table_nesting.h"

#include <utility>

#include "import/features/tables/table.h"

namespace qn {

// Defined here because destroying the owned tables needs the complete CTbl, which the header only
// declares.
CTblNesting::CTblNesting() = default;
CTblNesting::~CTblNesting() = default;

std::uint32_t CTblNesting::CellClosingKey() const {
    return InTable() ? Current().CellClosingKey() : 0;
}

bool CTblNesting::ApplyCellDefaults() const {
    return Current().ApplyCellDefaults();
}

void CTblNesting::Push(std::unique_ptr<CTbl> table) {
    open_.push_back(std::move(table));
}

std::unique_ptr<CTbl> CTblNesting::Pop() {
    std::unique_ptr<CTbl> table = std::move(open_.back());
    open_.pop_back();
    return table;
}

}  // namespace qn
