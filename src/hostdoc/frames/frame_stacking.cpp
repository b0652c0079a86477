#include "hostdoc/frames/frame_stacking.h"

#include <algorithm>
#include <vector>

#include "base/numeric.h"
#include "hostdoc/frames/frame.h"

namespace qn {
namespace {

struct StackEntry {
    FrameRecord* frame = nullptr;
    std::uint32_t z_order = 0;
};

using Stack = std::vector<StackEntry>;

struct Stacks {
    Stack behind;
    Stack behind_but_wrapped;
    Stack front;
};

// The members of a group lie where the group does, in front of the text or behind it, but each wraps text as it
// does itself.
void Enter(FrameRecord& frame, bool behind_text, std::uint32_t z_order, Stacks& stacks) {
    if (!frame.is_group) {
        Stack& stack = !behind_text                    ? stacks.front
                       : frame.wrap == FrameWrap::none ? stacks.behind
                                                       : stacks.behind_but_wrapped;
        stack.push_back({&frame, z_order});
    }
    for (FrameRecord& member : frame.members) Enter(member, behind_text, z_order, stacks);
}

void NumberUpwards(Stack& stack, std::int32_t key) {
    std::ranges::stable_sort(stack, {}, &StackEntry::z_order);
    for (const StackEntry& entry : stack) entry.frame->stacking_key = key++;
}

}  // namespace

void NumberFrames(std::span<FrameRecord* const> frames) {
    Stacks stacks;
    for (FrameRecord* frame : frames) {
        if (!frame->IsInlineText()) Enter(*frame, frame->behind_text, frame->z_order, stacks);
    }
    NumberUpwards(stacks.behind, -Narrow<std::int32_t>(stacks.behind.size()));
    NumberUpwards(stacks.behind_but_wrapped, 1);
    NumberUpwards(stacks.front, Narrow<std::int32_t>(stacks.behind_but_wrapped.size() + 1));
}

}  // namespace qn
