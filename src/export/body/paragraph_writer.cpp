#include "export/body/paragraph_writer.h"

#include "export/export_context.h"
#include "export/font_list.h"
#include "export/properties/paragraph_properties.h"
#include "export/properties/run_properties.h"
#include "export/story_state.h"

namespace qn {
namespace {

RunFormat FormatOf(const BlockRun& run, const FontRec& font) {
    return {.font = font,
            .color = run.color,
            .background = run.background,
            .baseline = run.baseline,
            .language = run.extension.language,
            .no_proofing = run.extension.no_proof != 0};
}

// Where a paragraph stands in its story, and what its stops tell the settings.
ParagraphContext ContextOf(const StoryState& story, ExportContext& context, const ExportStyleEntry* style,
                           ListReference list = {}) {
    return {.style = style,
            .list = list,
            .text_width = story.TextWidth(),
            .header_footer_width = story.HeaderFooterWidth(),
            .in_table_cell = story.cell_text_width.has_value(),
            .stops_end_early = &context.stops_end_early};
}

}  // namespace

CXmlNode ParagraphWriter::OpenRun(CXmlNode parent) const {
    return OpenRun(parent, story_.run, *story_.font);
}

CXmlNode ParagraphWriter::OpenRun(CXmlNode parent, const BlockRun& run, const FontRec& font) const {
    const CXmlNode element = parent.AddChild(Element::r);
    WriteRunProperties(element, run, font);
    return element;
}

void ParagraphWriter::WriteRunProperties(CXmlNode parent) const {
    WriteRunProperties(parent, story_.run, *story_.font);
}

void ParagraphWriter::WriteRunProperties(CXmlNode parent, const BlockRun& run, const FontRec& font) const {
    // The faces of runs with text are registered when their block begins.
    if (run.length == 0) context_.fonts.RegisterFontRecord(font);
    context_.run_properties.WriteRunProps(parent, FormatOf(run, font), story_.paragraph.style);
}

bool ParagraphWriter::WritesLikeCurrentRun(const BlockRun& run, const FontRec& font) const {
    return context_.run_properties.WritesAlike(FormatOf(story_.run, *story_.font), FormatOf(run, font),
                                               story_.paragraph.style);
}

CXmlNode ParagraphWriter::OpenParagraph(CXmlNode container) const {
    const CurrentParagraph& paragraph = story_.paragraph;
    const CXmlNode properties = container.AddChild(Element::p).AddChild(Element::pPr);
    if (paragraph.style) properties.AddVal(Element::pStyle, paragraph.style->id);
    WriteParagraphProps(properties, paragraph.format, ContextOf(story_, context_, paragraph.style, paragraph.list));
    return properties;
}

CXmlNode ParagraphWriter::OpenExtraParagraph(CXmlNode container) const {
    return AddExtraParagraph(container, story_.paragraph.style, story_.font->height);
}

void ParagraphWriter::WriteEmptyParagraph(CXmlNode container) const {
    constexpr std::int16_t kTwelvePoints = -240;
    const ExportStyleEntry* style = context_.styles.Select(1);
    AddExtraParagraph(container, style, style ? style->record.font.height.Get() : kTwelvePoints);
}

CXmlNode ParagraphWriter::AddExtraParagraph(CXmlNode container, const ExportStyleEntry* style,
                                            std::int16_t mark_height) const {
    HostParaFormat format = story_.paragraph.format;
    format.list = {};  // or it would take a number from the items that follow
    const CXmlNode properties = container.AddChild(Element::p).AddChild(Element::pPr);
    WriteParagraphProps(properties, format, ContextOf(story_, context_, style));
    WriteParagraphMarkSize(properties, mark_height);
    return properties;
}

}  // namespace qn
