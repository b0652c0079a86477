#pragma once

#include <cstdint>

#include "base/xml/node.h"

namespace qn {

struct ExportContext;
struct StoryState;

// Opens paragraphs and runs with the formatting at which the walk of a story stands.
class ParagraphWriter {
public:
    ParagraphWriter(ExportContext& context, StoryState& story) : context_(context), story_(story) {}

    // Adds a w:r with the current run's properties.
    CXmlNode OpenRun(CXmlNode parent) const;

    // Adds a w:p with the current paragraph's properties and a mark of the given font height. Answers its w:pPr.
    CXmlNode OpenParagraph(CXmlNode container, std::int32_t mark_height) const;

    // The same in the document's first style, for a cell that has no text of its own.
    void WriteEmptyParagraph(CXmlNode container) const;

private:
    ExportContext& context_;
    StoryState& story_;
};

}  // namespace qn
