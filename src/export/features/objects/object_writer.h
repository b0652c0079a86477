#pragma once

#include <cstddef>
#include <cstdint>

#include "base/xml/node.h"
#include "hostdoc/document_records.h"

namespace qn {

class ParagraphWriter;
struct ExportContext;
struct StoryState;

// The drawing objects of one story, in the order in which its text meets them.
struct StoryObjects {};

// The drawing objects of the whole export, with their binary parts, names and stacking order.
class ExportObjects {
public:
    explicit ExportObjects(ExportContext& context) : context_(context) {}

    // Once, before any story is written.
    void CollectObjects();

    const StoryObjects& OfMainText() const;
    // `record` counts the ExportSectionRecords from 0.
    const StoryObjects& OfHeaderFooter(std::size_t record, HeaderFooterKind kind) const;

private:
    ExportContext& context_;
    StoryObjects main_text_;
};

// Writes the objects of one story as the walk reaches them. The text of a frame is written by WriteFrameStory.
class ObjectWriter {
public:
    ObjectWriter(ExportContext& context, const StoryState& story, const ParagraphWriter& paragraphs,
                 const StoryObjects& objects)
        : context_(context), story_(story), paragraphs_(paragraphs), objects_(objects) {}

    // At the start of each paragraph: the floating objects of the current block that are anchored at or before the
    // position and not yet written. The first call for the main text writes the document's frame before them.
    void WriteFloatingObjects(CXmlNode run_container, std::uint32_t last_position);

    // One of these at each kObjectAnchor.
    void WriteInlineObject(CXmlNode run_container);
    void SkipInlineObject();

private:
    ExportContext& context_;
    const StoryState& story_;
    const ParagraphWriter& paragraphs_;
    const StoryObjects& objects_;
};

}  // namespace qn
