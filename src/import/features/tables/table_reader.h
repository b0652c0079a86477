#pragma once

namespace qn {

// Reads w:tbl, its rows and its cells in the content parse of a story.
class TableReader {
public:
    // Start handler of w:tbl.
    void OnTableStart();
};

}  // namespace qn
