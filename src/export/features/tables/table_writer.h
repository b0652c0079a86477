#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/xml/node.h"
#include "export/features/tables/table_markup.h"
#include "export/features/tables/table_tree.h"

namespace qn {

class ContentControlWriter;
class ParagraphWriter;
struct StoryState;

// Opens and closes the tables, rows and cells of one story around the paragraphs that its walk writes. It moves
// StoryState::container. Each call does nothing where no table begins or cell ends.
class TableWriter {
public:
    TableWriter(StoryState& story, const ParagraphWriter& paragraphs, ContentControlWriter& controls)
        : story_(story), paragraphs_(paragraphs), controls_(controls) {}

    // At the start of a block, once its section ranges are known: those that end inside a table are moved.
    void CollectTables();

    // Null when the block has no table.
    const fltexp::FE_TABLE* Root() const { return tree_.Root(); }

    // The number of open tables.
    std::uint32_t Level() const { return static_cast<std::uint32_t>(open_.size()); }

    // Before a paragraph's w:p is added. Opens the tables that begin here, or cuts the paragraph before one.
    void BeginTablesAtPosition();

    // At the end of a paragraph. When it ends its cell, moves on to the next cell that has text, or out of the table.
    // True when a table has ended.
    bool NextTableCell();

    // After the last paragraph of a block. Only a damaged one leaves tables open.
    void CloseTables();

private:
    struct OpenTable {
        const fltexp::FE_TABLE* table = nullptr;
        const fltexp::FE_TABLE* next_child = nullptr;
        TableMarkup markup;
        std::size_t row = 0;
        std::size_t column = 0;
        CXmlNode table_node{};
        CXmlNode row_node{};
        CXmlNode cell_node{};
    };

    const fltexp::FE_CELL& CurrentCell() const;
    const fltexp::FE_TABLE*& NextTable() { return open_.empty() ? next_top_level_ : open_.back().next_child; }

    void BeginTable(const fltexp::FE_TABLE& table);
    void WriteTableRow();
    void WriteTableCell();
    bool LeaveCellsUpTo(std::uint32_t position);
    bool MoveToNextCell();
    void EndTable();
    void Leave(CXmlNode node);
    void NoteTextWidth();

    StoryState& story_;
    const ParagraphWriter& paragraphs_;
    ContentControlWriter& controls_;
    fltexp::TableTree tree_;
    const fltexp::FE_TABLE* next_top_level_ = nullptr;
    std::vector<OpenTable> open_;  // the outermost first
};

}  // namespace qn
