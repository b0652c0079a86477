/*
 * Gives frames their stacking keys. Frames are sorted into three stacks, each ordered by z-order,
 * and numbered from the lowest upwards; inline text frames are left out.
 */
#include "hostdoc/frame_stacking.h"

#include <algorithm>
#include <vector>

#include "base/numeric.h"
#include "hostdoc/frame.h"

namespace qn {
namespace {

struct StackEntry {
    FrameRecord* frame = nullptr;
    std::uint32_t z_order = 0;
};

using Stack = std::vector<StackEntry>;

// The members of a group lie where the group does.
void Enter(FrameRecord& frame, std::uint32_t z_order, Stack& stack) {
    // A group gets no key itself, and its members take over the z-order of the outermost group.
    if (!frame.is_group) stack.push_back({&frame, z_order});
    for (FrameRecord& member : frame.members) Enter(member, z_order, stack);
}

void NumberUpwards(Stack& stack, std::int32_t key) {
    // Stable, so that frames of equal z-order, such as the members of a group, keep the order in
    // which they were entered.
    std::ranges::stable_sort(stack, {}, &StackEntry::z_order);
    for (const StackEntry& entry : stack) entry.frame->stacking_key = key++;
}

}  // namespace

void NumberFrames(std::span<FrameRecord* const> frames) {
    Stack behind;
    Stack behind_but_wrapped;
    Stack front;
    for (FrameRecord* frame : frames) {
        if (frame->IsInlineText()) continue;
        Stack& stack = !frame->behind_text ? front : frame->wrap == FrameWrap::none ? behind : behind_but_wrapped;
        Enter(*frame, frame->z_order, stack);
    }
    // Three frames behind get -3, -2 and -1, two wrapped ones 1 and 2, and the front starts at 3.
    // No frame gets 0.
    NumberUpwards(behind, -Narrow<std::int32_t>(behind.size()));
    NumberUpwards(behind_but_wrapped, 1);
    NumberUpwards(front, Narrow<std::int32_t>(behind_but_wrapped.size() + 1));
}

}  // namespace qn
