#pragma once

#include <cstdint>
#include <vector>

#include "base/byte_store.h"

namespace qn {

// Ties a floating object or text frame to its place in a story.
struct AnchorEntry {
    std::int32_t position = 0;
    std::int32_t frame = 0;  // its number in the FrameList
    std::int32_t section_index = 0;
};

// One written block of a story, with the anchors whose frames are still to be placed in it.
struct StoryRecord {
    StoredBytes block;
    std::vector<AnchorEntry> anchors;
};

}  // namespace qn
