/*
 * Stores frames under numbers that start at 1 and answers questions about their text and members.
 * Groups nest, so the searches go down through the members recursively.
 */
#include "hostdoc/frames/frame.h"

#include <algorithm>
#include <utility>

#include "base/numeric.h"

namespace qn {
namespace {

void CollectTextBoxes(FrameRecord& frame, std::vector<FrameRecord*>& boxes) {
    if (!frame.captured_content.empty()) boxes.push_back(&frame);
    for (FrameRecord& member : frame.members) CollectTextBoxes(member, boxes);
}

}  // namespace

std::int32_t FrameRecord::TextWidth() const {
    // Insets and border wider than the frame give 0, not a negative width.
    const std::int64_t width = extents.Width() - insets.left - insets.right - border_width;
    return std::max(Saturate<std::int32_t>(width), 0);
}

// Depth first: a member is tested before its own members, and these before its next sibling. The
// frame itself is not considered.
FrameRecord* FrameRecord::FirstMemberWithContent() {
    for (FrameRecord& member : members) {
        if (member.HasText() || member.picture) return &member;
        if (FrameRecord* found = member.FirstMemberWithContent()) return found;
    }
    return nullptr;
}

bool FrameRecord::KeepsEmptyStory() const {
    return shape_type == ShapeType::rectangle || shape_type == ShapeType::simpleText ||
           shape_type == ShapeType::textBox;
}

std::int32_t FrameList::Add(FrameRecord frame) {
    frames_.push_back(std::move(frame));
    return Narrow<std::int32_t>(frames_.size());
}

FrameRecord& FrameList::At(std::int32_t number) {
    // The number is signed and the size is not; cmp_less_equal compares them by value.
    Require(number >= 1 && std::cmp_less_equal(number, frames_.size()));
    return frames_[static_cast<std::size_t>(number) - 1];
}

std::vector<FrameRecord*> FrameList::TextBoxesOf(std::int32_t number) {
    std::vector<FrameRecord*> boxes;
    CollectTextBoxes(At(number), boxes);
    return boxes;
}

}  // namespace qn
