#pragma once

#include <cstdint>
#include <span>

#include "hostdoc/frames/frame_measurer.h"

namespace qn {

class FrameList;
class HostDocInfo;
class ObjectRecordWriter;
class StringTable;
struct StoryRecord;

// The page of one section, in twips.
struct PageGeometry {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t left_margin = 0;
    std::int32_t top_margin = 0;
    std::int32_t right_margin = 0;
    std::int32_t bottom_margin = 0;
};

// Turns the frames that stories anchor into objects of their blocks. One serves the whole final assembly.
class FramePlacer {
public:
    struct Sources {
        FrameList& frames;
        ObjectRecordWriter& objects;
        const StringTable& names;
        const HostDocInfo& doc_info;
        std::span<const PageGeometry> pages;  // by section index
        std::uint64_t host_window = 0;        // 0 for none
    };

    explicit FramePlacer(const Sources& sources) : sources_(sources), measurer_(sources.host_window) {}

    // Writes the frames of one story into its blocks, consuming them and the anchors. Answers the blocks' total size.
    std::uint64_t MeasureStories(std::span<StoryRecord> stories);

private:
    void PlaceStoryObjects(StoryRecord& story);

    Sources sources_;
    FrameMeasurer measurer_;
};

}  // namespace qn
