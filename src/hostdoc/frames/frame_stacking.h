#pragma once

#include <span>

namespace qn {

struct FrameRecord;

// Gives the frames of one story, and their members, the host's stacking keys in place of their z order. Negative keys
// lie behind the text; a frame that text wraps around is never behind it.
void NumberFrames(std::span<FrameRecord* const> frames);

}  // namespace qn
