#pragma once

namespace qn {

// The first parse of a story. It reads no content: only paragraph keys, table shapes and, in the main story, sections.
class StoryScanner {
public:
    // Children of a story's root, of w:tc and of the wrappers at their level.
    void OnBodyScanChild();
};

}  // namespace qn
