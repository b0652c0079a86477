#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/host_document.h"
#include "support/table_xml.h"

namespace qn::test {

using Strings = std::vector<std::string>;

// A line for each row: "text@left+width" for each cell, with '/' for the paragraph marks inside the text. Before it,
// '<' is joined to the left and '^' joined above; after it, '>' is joined to the right.
inline Strings Shape(const StoryView& story) {
    Strings rows;
    for (const std::vector<CellInfo>& row : story.Rows()) {
        std::string line;
        for (const CellInfo& cell : row) {
            std::string text = cell.text;
            if (text.ends_with('\n')) text.pop_back();
            std::ranges::replace(text, '\n', '/');
            if (!line.empty()) line += ' ';
            if ((cell.flags & HostCellRecord::kJoinedLeft) != 0) line += '<';
            if ((cell.flags & HostCellRecord::kJoinedAbove) != 0) line += '^';
            line += text + "@" + std::to_string(cell.left.Get()) + "+" + std::to_string(cell.width.Get());
            if ((cell.flags & HostCellRecord::kJoinedRight) != 0) line += '>';
        }
        rows.push_back(line);
    }
    return rows;
}

inline std::string CompatSetting(const std::string& name, int value) {
    return R"(<w:compat><w:compatSetting w:name=")" + name +
           R"(" w:uri="http://schemas.microsoft.com/office/word" w:val=")" + std::to_string(value) +
           R"("/></w:compat>)";
}

// From compatibility mode 15 on, word processors measure a table's indent to its edge, so that a table without one
// starts at the margin. In an older document, its first cell's text does.
inline Docx ModernDocx(const std::string& body) {
    Docx docx(body);
    docx.Settings(CompatSetting("compatibilityMode", 15));
    return docx;
}

inline Strings ShapeOf(const std::string& body) {
    return Shape(Import(ModernDocx(body)));
}

// "rows x cells" of each row group of the first block.
inline Strings Groups(const HostView& host) {
    Strings groups;
    for (const BlockRowGroup& group : host.Block().row_groups) {
        groups.push_back(std::to_string(group.rows) + "x" + std::to_string(group.cells_per_row));
    }
    return groups;
}

// Left, top, right, bottom.
inline std::vector<int> SideWidths(const HostSides<I16>& sides) {
    return {sides.left, sides.top, sides.right, sides.bottom};
}

}  // namespace qn::test
