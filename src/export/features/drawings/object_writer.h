#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/xml/node.h"

namespace qn {

class ParagraphWriter;
struct CFExportFrame;
struct CFExportObject;
struct CFExportOle;
struct ExportContext;
struct StoryObjects;
struct StoryState;

// Writes the objects of one story as the walk reaches them. The text of a frame is written by WriteFrameStory.
class ObjectWriter {
public:
    ObjectWriter(ExportContext& context, const StoryState& story, const ParagraphWriter& paragraphs,
                 const StoryObjects& objects)
        : context_(context), story_(story), paragraphs_(paragraphs), objects_(objects) {}

    // At the start of each paragraph: the floating objects of the current block that are anchored at or before the
    // position and not yet written. The first call for the main text writes the document's frame before them.
    void WriteFloatingObjects(CXmlNode run_container, std::uint32_t last_position);

    // The object of the kObjectAnchor at this position of the current block, if it has one.
    void WriteInlineObject(CXmlNode run_container, std::uint32_t position);
    // Whether that writes anything.
    bool WritesInlineObject(std::uint32_t position) const;

private:
    std::span<const CFExportObject> InlineObjectsAt(std::uint32_t position) const;

    void WriteObject(CXmlNode run_container, const CFExportObject& object);
    void WriteFrame(CXmlNode run, const CFExportObject& object, const CFExportFrame& frame);
    void WriteOle(CXmlNode run, const CFExportObject& object, const CFExportOle& ole);

    ExportContext& context_;
    const StoryState& story_;
    const ParagraphWriter& paragraphs_;
    const StoryObjects& objects_;
    std::size_t next_floating_ = 0;
};

}  // namespace qn
