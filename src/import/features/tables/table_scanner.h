#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/vocabulary/names.h"

namespace qn {

class Parser;
class StoryScanner;
struct Story;

// What has to be known of a table before its first cell is read: a style formats the last row and column differently.
struct TableScanRecord {
    struct Row {
        std::uint32_t key = 0;  // the element number of the w:tr
        std::size_t cells = 0;
    };

    std::vector<Row> rows;                         // only those that have a cell
    std::vector<std::uint32_t> cell_closing_keys;  // the last paragraph of each cell, in document order
};

// The elements between a w:tbl too deep to keep and the content of its cells, which goes on in the cell around it.
constexpr bool LeadsToDeepTableCells(Element element) {
    return element == Element::tr || element == Element::customXml || element == Element::sdt ||
           element == Element::sdtContent;
}

// Finds the shape of every table in the first parse of a story.
class TableScanner {
public:
    TableScanner(Parser& parser, const Story& story, StoryScanner& blocks)
        : parser_(parser), story_(story), blocks_(blocks) {}

    // Before each story's first parse: element numbers start again.
    void Reset();

    // Start handler of w:tbl. A table nested deeper than the host can hold is read as text of the cell around it.
    void OnTableScanStart();

    // The number of open tables.
    std::size_t Depth() const { return open_.size(); }

    // Hands over the record of the w:tbl with that element number; nothing for a table without any cell.
    std::optional<TableScanRecord> TakeRecord(std::uint32_t key);

private:
    struct OpenTable {
        std::uint32_t key = 0;
        TableScanRecord record;
    };

    void OnTableScanContentChild();
    void OnRowScanContentChild();
    void OnCellScanEnd();
    void OnRowScanEnd();
    void OnTableScanEnd();
    void OnTableScanSdtChild();
    void OnRowScanSdtChild();
    void OnDeepTableScanChild();

    Parser& parser_;
    const Story& story_;
    StoryScanner& blocks_;
    std::vector<OpenTable> open_;
    std::unordered_map<std::uint32_t, TableScanRecord> records_;
};

}  // namespace qn
