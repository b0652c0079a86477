#pragma once

#include <cstdint>

#include "base/xml/node.h"

namespace qn {

struct BlockRun;
struct ExportContext;
struct ExportStyleEntry;
struct FontRec;
struct StoryState;

// Opens paragraphs and runs with the formatting at which the walk of a story stands.
class ParagraphWriter {
public:
    ParagraphWriter(ExportContext& context, const StoryState& story) : context_(context), story_(story) {}

    // Adds a w:r with the current run's properties, or with those of another run of the block.
    CXmlNode OpenRun(CXmlNode parent) const;
    CXmlNode OpenRun(CXmlNode parent, const BlockRun& run, const FontRec& font) const;

    // Adds the current run's w:rPr, unless it would be empty.
    void WriteRunProperties(CXmlNode parent) const;

    // Whether that run gets the same w:rPr as the current one.
    bool WritesLikeCurrentRun(const BlockRun& run, const FontRec& font) const;

    // Adds the current paragraph's w:p and answers its w:pPr.
    CXmlNode OpenParagraph(CXmlNode container) const;

    // Adds a w:p that the host's text does not have, shaped like the current paragraph and run, and answers its w:pPr.
    CXmlNode OpenExtraParagraph(CXmlNode container) const;

    // The same in the document's first style, for a cell that has no text of its own.
    void WriteEmptyParagraph(CXmlNode container) const;

private:
    void WriteRunProperties(CXmlNode parent, const BlockRun& run, const FontRec& font) const;
    CXmlNode AddExtraParagraph(CXmlNode container, const ExportStyleEntry* style, std::int16_t mark_height) const;

    ExportContext& context_;
    const StoryState& story_;
};

}  // namespace qn
