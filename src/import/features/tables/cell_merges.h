#pragma once

namespace qn {

class CoveredText;
struct TableModel;

// Both work on a table and all that are nested in it.

// Joins the cells that w:hMerge names. Before the layout.
void JoinHMerge(TableModel& table, CoveredText& covered);

// Joins each w:vMerge continuation to the cell above that has exactly its edges. After the layout.
//
// The host merges only inside a group of rows that all have the same number of cells, and only cells of the same index.
// So cells are split into horizontally joined pieces until the rows agree. Where they cannot, the cells stay apart and
// only the border between them goes.
void ResolveVMerge(TableModel& table, CoveredText& covered);

}  // namespace qn
