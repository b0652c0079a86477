/*
 * Dispatches the children of run and paragraph property elements: style references are looked up
 * in the style sheet, and other properties go to the run or paragraph reader, which writes into
 * the shared formats. Each handler works on the element the parser currently stands on. The
 * paragraph mark borrows the shared run format while its own properties are read, so that format
 * is put aside in base_run first and brought back when the mark's element ends.
 */
#include "import/properties/format_reader.h"

#include "import/features/styles/style_sheet.h"
#include "import/features/tables/table_nesting.h"
#include "import/properties/format_layers.h"
#include "import/properties/format_state.h"
#include "import/sections.h"
#include "import/story.h"

namespace qn {

FormatReader::FormatReader(Parser& parser, Story& story, FormatState& formats, FormatLayers& layers, FontTable& fonts,
                           const StyleSheet& styles, const Sections& sections, const CTblNesting& tables)
    : parser_(parser),
      story_(story),
      formats_(formats),
      layers_(layers),
      styles_(styles),
      sections_(sections),
      tables_(tables),
      paragraph_reader_(parser),
      run_reader_(parser, fonts) {}

void FormatReader::OnRunPropertiesChild() {
    if (parser_.WordElement() == Element::rStyle) {
        ReadRunStyle();
    } else {
        run_reader_.Read(formats_.run);
    }
}

void FormatReader::OnParagraphPropertiesChild() {
    const Element property = parser_.WordElement();
    if (property == Element::pStyle) return ReadParagraphStyle();
    // This has to precede the reading of the property, so that a direct value lands on top of
    // whatever the call writes and not beneath it.
    if (!formats_.style_mode) layers_.ReapplyParagraphStyle();

    CParaFormat& paragraph = formats_.paragraph;
    switch (property) {
    case Element::framePr:
        if (const auto value = parser_.Attributes().FindWordAttribute(Attribute::xAlign)) {
            // An unreadable value counts as center, while a missing attribute leaves the earlier
            // alignment alone.
            paragraph.frame_alignment = value->ParseEnum<ST_XAlign>().value_or(ST_XAlign::center);
        }
        break;
    case Element::numPr:
        paragraph_reader_.ReadNumbering(paragraph, Bind<&FormatLayers::ApplyParagraphNumbering>(&layers_));
        break;
    case Element::ind:
        // The paragraph's own indents win over those of its list level.
        layers_.ApplyParagraphNumbering();
        paragraph_reader_.Read(paragraph);
        break;
    case Element::rPr:
        formats_.base_run = formats_.run;
        parser_.Descend(Bind<&FormatReader::OnRunPropertiesChild>(this),
                        Bind<&FormatReader::OnMarkPropertiesEnd>(this));
        break;
    case Element::sectPr:
        if (!formats_.style_mode && story_.IsMain() && !tables_.InTable() && !sections_.CurrentIsLast()) {
            story_.closes_section = true;
        }
        break;
    default: paragraph_reader_.Read(paragraph); break;
    }
}

void FormatReader::ReadRunStyle() {
    const auto id = parser_.Attributes().FindWordAttribute(Attribute::val);
    const StyleIndex index = id ? styles_.FindStyleById(id->Text()) : kNoStyle;
    // A missing or unknown id leaves the run format untouched.
    if (index == kNoStyle) return;
    formats_.run.ApplyRunPropertyTokens(styles_.Find(index)->properties.run, ReplayMode::toggle);
    formats_.run.style = index;
}

void FormatReader::ReadParagraphStyle() {
    const auto id = parser_.Attributes().FindAttribute(Attribute::val);
    const StyleIndex index = id ? styles_.FindStyleById(id->Text()) : kNoStyle;
    // Without a usable style the current one is applied again, so the paragraph still gets a style
    // layer.
    if (index == kNoStyle) {
        layers_.ReapplyParagraphStyle();
    } else {
        layers_.SetParagraphStyle(index);
    }
}

void FormatReader::OnMarkPropertiesEnd() {
    // The copy must come before the restore, which overwrites the mark's format.
    formats_.mark_run = formats_.run;
    formats_.run = formats_.base_run;
    story_.paragraph.has_mark_format = true;
}

}  // namespace qn
