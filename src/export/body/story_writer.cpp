#include "export/body/story_writer.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <vector>

#include "export/body/run_walker.h"
#include "export/export_context.h"
#include "export/font_list.h"
#include "export/package/package.h"
#include "export/section_writer.h"
#include "export/sections.h"
#include "export/style_table.h"
#include "hostdoc/text/text_block_reader.h"

namespace qn {
namespace {

// The font table lists the faces that the parts name. A run without text, such as a bookmark's, or with only
// characters that a package cannot hold, names its face only where its properties are written, and is registered there.
void RegisterFacesOfText(FontList& fonts, const HostTextBlock& block) {
    const std::u16string_view text = block.text;
    std::vector<bool> holds_text(block.char_formats.size());
    for (const BlockRun& run : block.runs) {
        if (holds_text[run.format - 1] || run.length == 0) continue;
        const std::size_t first = std::min<std::size_t>(std::uint32_t{run.first} - 1, text.size());
        holds_text[run.format - 1] = WritesAnyCharacter(text.substr(first, run.length));
    }
    for (std::size_t index = 0; index < holds_text.size(); ++index) {
        if (holds_text[index]) fonts.RegisterFontRecord(block.char_formats[index]);
    }
}

}  // namespace

StoryWriter::StoryWriter(ExportContext& context, CFPackagePart& part, const StorySource& source)
    : context_(context),
      story_{.mode = source.mode, .part = part, .blocks = source.blocks, .text_width = source.text_width},
      stored_blocks_(source.stored_blocks),
      lists_(context.lists, source.mode == ExportStoryMode::frame),
      objects_(context, story_, paragraphs_, source.objects) {}

void StoryWriter::WriteBodyText(CXmlNode container) {
    root_ = story_.container = container;
    for (; story_.block_index < story_.blocks.size(); ++story_.block_index) WriteBlock();
    if (story_.mode == ExportStoryMode::mainText)
        context_.section_writer.WriteSectionProperties(root_, story_.sections.CurrentRecord());
}

// A block that another follows ends with a paragraph that only holds its terminator.
void StoryWriter::WriteBlock() {
    BeginBlock();
    const auto& records = story_.Block().paragraphs;
    const std::size_t count = records.size() - (story_.NextBlock() ? 1 : 0);
    for (std::size_t index = 0; index < count; ++index) {
        do {
            WriteParagraph(records[index], index + 1 == count);
        } while (story_.paragraph.cut);
    }
    tables_.CloseTables();
}

const HostTextBlock& StoryWriter::LoadBlock() {
    if (stored_blocks_.empty() || story_.block_index == 0) return story_.blocks[story_.block_index];
    return parsed_block_ = TextBlockReader(stored_blocks_[story_.block_index]).Parse();
}

void StoryWriter::BeginBlock() {
    const HostTextBlock& block = LoadBlock();
    story_.block = &block;
    story_.position = 1;
    RegisterFacesOfText(context_.fonts, block);
    if (story_.mode == ExportStoryMode::mainText && !story_.blocks.front().section_ranges.empty()) {
        const HostTextBlock* next = story_.NextBlock();
        story_.sections.BeginBlock(block.section_ranges, next ? next->section_ranges : std::span<const SectionRange>());
    }
    runs_.BeginBlock();
    tables_.CollectTables();
    fields_.CollectFieldRecords();
    controls_.BeginBlock(tables_.Root());
}

// Writes the paragraph from the current position on, up to its end or to a table that starts inside it.
void StoryWriter::WriteParagraph(const BlockParagraph& record, bool is_last) {
    SelectParagraph(record);
    tables_.BeginTablesAtPosition();
    ends_block_ = is_last && !story_.paragraph.cut;
    controls_.BeginBlockSdt(tables_.Level());

    const CXmlNode properties = paragraphs_.OpenParagraph(story_.container);
    const bool shows_something = runs_.WriteParagraphText(properties.Parent(), LastPositionOfParagraph(), ends_block_);
    paragraphs_.WriteRunProperties(properties);

    const bool in_table = tables_.Level() != 0;
    controls_.CloseSdt();
    tables_.NextTableCell();
    WriteSectionBreak(properties, shows_something, in_table);

    // The paragraph that holds a frame is still being written.
    if (story_.mode != ExportStoryMode::frame) story_.container.FlushContent();
}

void StoryWriter::SelectParagraph(const BlockParagraph& record) {
    const HostTextBlock& block = story_.Block();
    const bool resumes = story_.paragraph.cut;
    story_.paragraph = {.first = record.first,
                        .end = record.end,
                        .format = block.FormatOf(record),
                        .style = context_.styles.Select(record.extension.style)};
    if (story_.mode == ExportStoryMode::mainText)
        story_.text_width = context_.sections.records.at(story_.sections.CurrentRecord()).page.TextWidth();

    HostParaFormat& format = story_.paragraph.format;
    if (!format.list.IsList()) return;
    if (resumes) {
        // The label stands before the first piece of a paragraph that a table has cut.
        format.list.kind = HostListKind::none;
        format.first_line_indent = std::max<std::int16_t>(format.first_line_indent, 0);
        return;
    }
    const BlockRun& label = runs_.RunAhead();
    context_.fonts.RegisterFontRecord(block.FormatOf(label));  // the list's level names the label's face
    story_.paragraph.list =
        lists_.BuildListDefinitions({format, block.FormatOf(label), label.color, label.background, block.strings});
}

// A section's properties stand in its last paragraph. That cannot be one inside a table or an open content control, and
// an empty one would be read back as nothing but the break.
void StoryWriter::WriteSectionBreak(CXmlNode properties, bool shows_something, bool in_table) {
    const auto record = story_.sections.LeaveSectionsUpTo(LastPositionOfParagraph());
    if (!record) return;
    const bool at_top_level = story_.container == root_;
    if (at_top_level && !shows_something) {
        properties = paragraphs_.OpenExtraParagraph(root_);
    } else if (in_table || !at_top_level) {
        properties = root_.AddChild(Element::p).AddChild(Element::pPr);
    }
    context_.section_writer.WriteSectionProperties(properties, *record);
}

// Whatever is placed beyond the last paragraph of a block belongs to that paragraph.
std::uint32_t StoryWriter::LastPositionOfParagraph() const {
    if (ends_block_) return std::numeric_limits<std::uint32_t>::max();
    return story_.paragraph.cut ? story_.paragraph.end - 1 : story_.paragraph.end;
}

CXmlNode CreateStoryRoot(CFPackagePart& part, Element name) {
    constexpr Namespace kDeclared[] = {Namespace::r,  Namespace::wp,  Namespace::v,   Namespace::o,   Namespace::w10,
                                       Namespace::mc, Namespace::w14, Namespace::w15, Namespace::qn19};
    return part.CreateRootElement(Namespace::w, name, kDeclared)
        .SetAttr(Namespace::mc, Attribute::Ignorable, "w14 w15 qn19");
}

}  // namespace qn
