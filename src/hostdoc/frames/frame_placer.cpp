#include "hostdoc/frames/frame_placer.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "hostdoc/frames/frame_layout.h"
#include "hostdoc/frames/frame_stacking.h"
#include "hostdoc/frames/frame_writer.h"
#include "hostdoc/records/story_record.h"
#include "hostdoc/text/block_editor.h"

namespace qn {
namespace {

// Its half-point font lets a frame be as flat as a rule.
Bytes EmptyFrameStory() {
    constexpr std::int16_t kHalfPointHeight = -10;
    HostTextBlock block = EmptyTextBlock();
    block.char_formats.front().height = kHalfPointHeight;
    return SerializeBlock(block);
}

// The host has no shapes, but a text frame without text looks like a rectangle.
void FillPlainRectangles(FrameRecord& frame) {
    for (FrameRecord& member : frame.members) FillPlainRectangles(member);
    if (frame.shape_type != ShapeType::rectangle || frame.is_group || frame.HasText() || frame.picture) return;
    frame.text_blocks.push_back(EmptyFrameStory());
    frame.insets = {};
}

void SetWrapThroughout(FrameRecord& frame, FrameWrap wrap) {
    frame.wrap = wrap;
    for (FrameRecord& member : frame.members) SetWrapThroughout(member, wrap);
}

void PrepareFrame(FrameRecord& frame) {
    FillPlainRectangles(frame);
    if (!frame.is_group) return;
    // A group cannot stand in the text flow. Keeping the text off its members comes nearest.
    if (frame.wrap == FrameWrap::none) SetWrapThroughout(frame, frame.is_inline ? FrameWrap::around : FrameWrap::none);
    // The host has no groups, so one member wraps the text for all of them, and is stacked as a frame that wraps.
    FrameRecord* carrier = frame.FirstMemberWithContent();
    if (frame.wrap != FrameWrap::none && carrier != nullptr) carrier->wrap = frame.wrap;
}

Edges ToEdges(const HostSides<I16>& sides) {
    return {sides.left, sides.top, sides.right, sides.bottom};
}

// Finds the table cells around the anchors of a block, which are asked for in text order.
class CellFinder {
public:
    explicit CellFinder(const HostTextBlock& block) : block_(block), next_(block.row_groups.begin()) {}

    std::optional<AnchorCell> At(std::int32_t position) {
        for (; next_ != block_.row_groups.end(); ++next_) {
            if (next_->cells.empty()) continue;
            if (next_->cells.front().first > position) break;
            open_.push_back(&*next_);
        }
        std::erase_if(open_, [position](const BlockRowGroup* group) { return group->cells.back().last < position; });

        std::optional<AnchorCell> found;
        for (const BlockRowGroup* group : open_) {
            const HostCellRecord& cell = *std::ranges::partition_point(
                group->cells, [position](const HostCellRecord& candidate) { return candidate.last < position; });
            const HostCellFormat format = cell.format != 0 ? block_.cell_formats[cell.format - 1] : HostCellFormat();
            // A nested table's cells are measured from the cell that holds it.
            found = AnchorCell{(found ? found->left : 0) + cell.left, cell.width, ToEdges(format.border_widths),
                               ToEdges(format.margins), cell.first == position};
        }
        return found;
    }

private:
    const HostTextBlock& block_;
    std::vector<BlockRowGroup>::const_iterator next_;
    std::vector<const BlockRowGroup*> open_;  // outermost first
};

struct PlacedFrame {
    FrameRecord* frame = nullptr;
    std::int32_t anchor = 0;
    FramePosition position;
};

// Of the frames that one paragraph holds at heights on the page, the highest sits at the paragraph and the others keep
// their distance from it.
void KeepVerticalDistances(std::vector<PlacedFrame>& frames) {
    std::map<std::int32_t, std::int64_t> highest;
    for (const auto& [frame, anchor, position] : frames) {
        if (!position.page_y || frame->IsInlineText()) continue;
        std::int64_t& top = highest.try_emplace(anchor, *position.page_y).first->second;
        top = std::min(top, *position.page_y);
    }
    for (auto& [frame, anchor, position] : frames) {
        if (position.page_y && !frame->IsInlineText()) position.offset.y += *position.page_y - highest.at(anchor);
    }
}

std::vector<PlacedFrame> PlaceAnchoredObjects(const HostTextBlock& block, std::span<const AnchorEntry> anchors,
                                              const FramePlacer::Sources& sources) {
    std::vector<PlacedFrame> placed;
    CellFinder cells(block);
    for (const AnchorEntry& anchor : anchors) {
        FrameRecord& frame = sources.frames.At(anchor.frame);
        Require(anchor.section_index >= 0 && anchor.section_index < std::ssize(sources.pages));
        AnchorSurroundings surroundings{.page = sources.pages[static_cast<std::size_t>(anchor.section_index)]};

        std::int32_t position = anchor.position;
        const auto paragraph = std::ranges::partition_point(
            block.paragraphs, [position](const HostParagraph& candidate) { return candidate.end < position; });
        if (paragraph != block.paragraphs.end()) {
            surroundings.left_indent = block.FormatOf(*paragraph).left_indent;
            surroundings.right_indent = block.FormatOf(*paragraph).right_indent;
            if (!frame.IsInlineText()) position = paragraph->first;
        }
        surroundings.cell = cells.At(position);
        placed.push_back({&frame, position, LayOutFrame(frame, surroundings)});
    }
    KeepVerticalDistances(placed);
    return placed;
}

}  // namespace

std::uint64_t FramePlacer::MeasureStories(std::span<StoryRecord> stories) {
    std::vector<FrameRecord*> frames;
    for (const StoryRecord& story : stories) {
        for (const AnchorEntry& anchor : story.anchors) frames.push_back(&sources_.frames.At(anchor.frame));
    }
    for (FrameRecord* frame : frames) PrepareFrame(*frame);
    NumberFrames(frames);

    std::uint64_t size = 0;
    for (StoryRecord& story : stories) {
        if (!story.anchors.empty()) PlaceStoryObjects(story);
        size += story.block.size();
    }
    return size;
}

void FramePlacer::PlaceStoryObjects(StoryRecord& story) {
    BlockEditor editor(story.block);
    FrameWriter writer(sources_, measurer_, editor);
    for (const auto& [frame, anchor, position] : PlaceAnchoredObjects(editor.Block(), story.anchors, sources_)) {
        writer.Write(*frame, anchor, position);
    }
    story = {editor.Finish(), {}};
}

}  // namespace qn
