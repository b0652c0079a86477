#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/error.h"
#include "base/xml/node.h"
#include "export/body/section_cursor.h"
#include "export/numbering/list_reference.h"
#include "hostdoc/text/text_block.h"

// How a feature plugs into the export.
//
// What lasts for the whole export (styles, fonts, list definitions, objects, the bookmark counter) is a member of
// CFExport and is listed in ExportContext. What lasts for one story (list counters, the open field, table and content
// control) is a member of StoryWriter, which is made anew for the main text, each header and footer, and each frame.
// Such a writer is handed the StoryState to see where the walk stands, the ParagraphWriter to open runs and
// paragraphs, and those members of the ExportContext that it uses. StoryWriter decides when it is called.
//
// After each paragraph the finished XML becomes bytes. Across paragraphs, keep only nodes that enclose `container`.

namespace qn {

class CFPackagePart;
struct ExportStyleEntry;

enum class ExportStoryMode : std::uint8_t { mainText, headerFooter, frame };

struct CurrentParagraph {
    std::uint32_t first = 0;
    std::uint32_t end = 0;  // the position of the end character, or of the table that cuts the paragraph
    HostParaFormat format;
    ListReference list;
    const ExportStyleEntry* style = nullptr;  // null in a document without styles
    // A table starts inside the paragraph. The part from there on is walked as a paragraph of its own.
    bool cut = false;
};

// Where the walk of one story stands. Positions are 1-based in the current block.
struct StoryState {
    const ExportStoryMode mode;
    CFPackagePart& part;                          // takes the relationships of what the story shows
    const std::span<const HostTextBlock> blocks;  // perhaps only their outlines
    std::size_t block_index = 0;
    const HostTextBlock* block = nullptr;  // whole, and valid until the walk leaves it
    SectionCursor sections;                // has no ranges outside the main text

    // Takes the next paragraph: the story's own element, or a cell or content control inside it. Table and content
    // control writers move it down and, by Parent(), up again.
    CXmlNode container;

    std::uint32_t position = 1;  // of the next character to read
    CurrentParagraph paragraph;
    BlockRun run;
    const FontRec* font = nullptr;  // of the run; never null while a paragraph is walked

    std::int32_t text_width = 0;                  // of the section or frame
    std::optional<std::int32_t> cell_text_width;  // kept by the table writer while it is inside a cell

    const HostTextBlock& Block() const { return *block; }
    // Null in the last block. Only its outline is sure to be there.
    const HostTextBlock* NextBlock() const {
        return block_index + 1 < blocks.size() ? &blocks[block_index + 1] : nullptr;
    }

    // Whether the field of that id goes on in the next block.
    bool FirstRunHasBag(std::uint16_t id) const {
        return id != 0 && NextBlock() && NextBlock()->runs.front().bag_id == id;
    }

    // Ends the current paragraph before a table that starts inside it. A line break just before it is not written.
    void CutParagraphAt(std::uint32_t table_start) {
        Require(table_start > position);
        paragraph.end = table_start;
        paragraph.cut = true;
    }

    // Where a tab stop at the right margin stands.
    std::int32_t TextWidth() const { return cell_text_width.value_or(text_width); }
    // That of the section, also in a table, where the story is a header or footer.
    std::optional<std::int32_t> HeaderFooterWidth() const {
        return mode == ExportStoryMode::headerFooter ? std::optional(text_width) : std::nullopt;
    }
};

}  // namespace qn
