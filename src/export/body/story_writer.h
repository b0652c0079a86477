#pragma once

#include <cstdint>
#include <span>

#include "base/xml/node.h"
#include "export/body/paragraph_writer.h"
#include "export/body/run_walker.h"
#include "export/features/content_controls/content_control_writer.h"
#include "export/features/drawings/object_writer.h"
#include "export/features/tables/table_writer.h"
#include "export/fields/field_writer.h"
#include "export/numbering/story_lists.h"
#include "export/story_state.h"

namespace qn {

struct ExportContext;

struct StorySource {
    ExportStoryMode mode = ExportStoryMode::mainText;
    std::span<const HostTextBlock> blocks;
    std::span<const ByteView> stored_blocks;  // when the blocks are outlines
    const StoryObjects& objects;
    std::int32_t text_width = 0;  // the main text has that of each section instead
};

// Writes one story: the main text, a header or footer, or the text of a frame. It walks the blocks and paragraphs and
// fixes the order in which sections, tables, content controls, lists and objects have their turn.
class StoryWriter {
public:
    StoryWriter(ExportContext& context, CFPackagePart& part, const StorySource& source);

    // Call once.
    void WriteBodyText(CXmlNode container);

private:
    void WriteBlock();
    const HostTextBlock& LoadBlock();
    void BeginBlock();
    void WriteParagraph(const BlockParagraph& record, bool is_last);
    void SelectParagraph(const BlockParagraph& record);
    void WriteSectionBreak(CXmlNode properties, bool shows_something, bool in_table);
    std::uint32_t LastPositionOfParagraph() const;

    ExportContext& context_;
    StoryState story_;
    std::span<const ByteView> stored_blocks_;
    HostTextBlock parsed_block_;
    CXmlNode root_;
    bool ends_block_ = false;  // the current paragraph is the last that is written of its block

    StoryLists lists_;
    ParagraphWriter paragraphs_{context_, story_};
    FieldWriter fields_{context_, story_, paragraphs_};
    ContentControlWriter controls_{story_, fields_};
    TableWriter tables_{story_, paragraphs_, controls_};
    ObjectWriter objects_;
    RunWalker runs_{story_, paragraphs_, fields_, controls_, objects_};
};

// The root element of a part that holds a story, with every namespace that one may need.
CXmlNode CreateStoryRoot(CFPackagePart& part, Element name);

}  // namespace qn
