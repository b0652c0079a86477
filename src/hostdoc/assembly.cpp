/*
 * Builds the finished document in one block of global memory: a header, the main story's blocks,
 * an end mark, the document information and the sections. BuildOutputBlock prepares the sections,
 * has the frames placed and only then serialises the tail, because the document information and
 * the sections are also handed to the placer. The placing yields the main story's size, so the
 * memory is allocated once, before a block is copied.
 */
#include "hostdoc/assembly.h"

#include <algorithm>
#include <utility>

#include "base/global_mem.h"
#include "base/numeric.h"
#include "hostdoc/doc_info.h"
#include "hostdoc/frames/frame_placer.h"

namespace qn {
namespace {

std::vector<PageGeometry> PagesOf(const std::vector<HostSection>& sections) {
    std::vector<PageGeometry> pages;
    for (const HostSection& section : sections) {
        const HostSides<I16>& margins = section.header.margins;
        pages.push_back({section.header.page_width, section.header.page_height, margins.left, margins.top,
                         margins.right, margins.bottom});
    }
    return pages;
}

// Answers the size of the main story's blocks.
std::uint64_t PlaceFrames(ImportedDocument& document) {
    const std::vector<PageGeometry> pages = PagesOf(document.sections);
    FramePlacer placer(
        {document.frames, document.objects, document.names, document.doc_info, pages, document.host_window});
    const std::uint64_t main_story_size = placer.MeasureStories(document.main_story);
    for (HostSection& section : document.sections) {
        for (HostSectionStory& story : section.stories.values) {
            // Measured for the effect on the story alone: its size is dropped here, since the tail
            // is counted from its written bytes.
            if (story.own) placer.MeasureStories({&*story.own, 1});
        }
    }
    return main_story_size;
}

// Everything after the main story. The sections are given up for it.
Bytes WriteTail(const HostDocInfo& doc_info, std::vector<HostSection> sections) {
    Bytes tail;
    AppendRecord(tail, kEndOfBlocks);
    doc_info.Write(tail);
    WriteSections(tail, sections);
    return tail;
}

}  // namespace

CGlobalMem BuildOutputBlock(ImportedDocument document) {
    const HostDocumentHeader header{.blocks = Narrow<std::uint16_t>(document.main_story.size())};
    PrepareSections(document.sections, document.even_and_odd_headers);
    const std::uint64_t main_story_size = PlaceFrames(document);
    const Bytes tail = WriteTail(document.doc_info, std::move(document.sections));

    const auto size = Narrow<std::uint32_t>(sizeof header + main_story_size + tail.size(), ResultCode::outOfMemory);
    CGlobalMem result = CGlobalMem::Alloc(size);

    // Back to front, so that the heap shrinks by each block that has been copied.
    auto out = std::ranges::copy_backward(tail, result.Lock().begin() + size).out;
    // `out` is the start of what is already written, so the next block must end there. The header
    // fits exactly in front only if main_story_size equals the sum of the block sizes.
    for (; !document.main_story.empty(); document.main_story.pop_back()) {
        out = std::ranges::copy_backward(document.main_story.back().block, out).out;
    }
    std::ranges::copy_backward(BytesOf(header), out);
    return result;
}

}  // namespace qn
