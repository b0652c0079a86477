#pragma once

#include <cstdint>
#include <optional>

#include "hostdoc/frames/frame.h"
#include "hostdoc/frames/frame_placer.h"

namespace qn {

// The innermost table cell around an anchor.
struct AnchorCell {
    std::int64_t left = 0;  // from the page's left margin
    std::int64_t width = 0;
    Edges borders;
    Edges margins;
    bool anchor_at_start = false;
};

// What surrounds the paragraph that anchors a frame.
struct AnchorSurroundings {
    PageGeometry page;
    std::int64_t left_indent = 0;
    std::int64_t right_indent = 0;
    std::optional<AnchorCell> cell;
};

// The host positions every object from its paragraph.
struct FramePosition {
    Point offset;
    std::uint16_t alignment_flags = 0;  // HostObjectFlags
    // The height on the page that the document asked for. Nobody knows here where the paragraph will be, so only the
    // differences between the frames of one paragraph can be kept.
    std::optional<std::int64_t> page_y;
};

// Works out where a frame goes. Text frames grow by their border, and a group widens the wrap distances of the member
// that carries its wrapping.
FramePosition LayOutFrame(FrameRecord& frame, const AnchorSurroundings& surroundings);

// Where a member lies when its group lies at `group_offset`.
Point MemberOffset(const FrameRecord& group, Point group_offset, const FrameRecord& member);

}  // namespace qn
