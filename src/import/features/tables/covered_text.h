#pragma once

#include <vector>

#include "hostdoc/text/text_range.h"

namespace qn {

class CTextBuffer;
struct CTblCell;
struct TableModel;

// The text of cells that merges have covered. It is collected, and leaves the story in one pass.
class CoveredText {
public:
    // Empties the cell; its nested tables go with its text.
    void Take(CTblCell& cell);

    // Removes what was taken from the story, and makes the positions of the table and its nested tables follow.
    void RemoveFrom(CTextBuffer& buffer, TableModel& table);

private:
    std::vector<TextRange> ranges_;
};

}  // namespace qn
