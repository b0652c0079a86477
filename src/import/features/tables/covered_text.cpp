/*
 * Collects the text ranges of cells covered by merges, then deletes them together and shifts the
 * table's cell positions to match.
 */
#include "import/features/tables/covered_text.h"

#include <utility>

#include "hostdoc/text/text_buffer.h"
#include "import/features/tables/table_model.h"

namespace qn {
namespace {

void ShiftPositions(TableModel& table, const RangeSet& removed) {
    table.ForEachCell([&](CTblCell& cell) {
        cell.first = removed.AfterRemoval(cell.first);
        // `last` is inclusive, so the position after it is mapped: an empty cell 5 to 4 keeps its
        // last just before its first.
        cell.last = removed.AfterRemoval(cell.last + 1) - 1;
        for (TableModel& nested : cell.nested) ShiftPositions(nested, removed);
    });
}

}  // namespace

void CoveredText::Take(CTblCell& cell) {
    ranges_.push_back({cell.first, cell.last});
    cell.last = cell.first - 1;
    cell.nested.clear();
}

void CoveredText::RemoveFrom(CTextBuffer& buffer, TableModel& table) {
    if (ranges_.empty()) return;
    const RangeSet removed(std::exchange(ranges_, {}));
    buffer.RemoveParagraphs(removed);
    ShiftPositions(table, removed);
}

}  // namespace qn
