#pragma once

#include <cstdint>

#include "export/features/drawings/export_object.h"

namespace qn {

// Decides which floating object covers which. Where the host gives keys they rule, and a negative one puts an object
// behind the text. In a document without any, the objects are stacked as they are written.
class ZOrder {
public:
    struct Level {
        std::int64_t relative_height = 0;
        bool behind_text = false;
    };

    void NoteKey(std::int32_t key) { host_keys_ |= key != 0; }

    // These give the objects their z values. Headers and footers follow each other in one series.
    void OrderHeaderFooter(StoryObjects& story);
    void OrderMainText(StoryObjects& story, CFExportObject* document_frame);

    // Call one of these once for each object as it is written.
    Level NextPictureLevel(const CFExportObject& picture);
    std::int64_t NextFrameZIndex(const CFExportObject& frame) { return NextZIndex(frame, next_frame_index_); }
    std::int64_t NextOleZIndex(const CFExportObject& object) { return NextZIndex(object, next_relative_height_); }

private:
    std::int64_t NextZIndex(const CFExportObject& object, std::int64_t& counter) const;

    bool host_keys_ = false;
    std::int64_t next_header_value_ = 0x0F000400;
    std::int64_t next_main_value_ = 0x0F0003FF;
    std::int64_t next_relative_height_ = 1000000;
    std::int64_t next_frame_index_ = 1;
};

}  // namespace qn
