/*
 * Fills the current paragraph and run formats from the bottom layer up. Outside a table the
 * default style is laid on as the paragraph starts; inside one it is held back, and a flag in the
 * story's paragraph state tells whether a style has been laid on. ResetParagraphState has to come
 * first, because it clears the flags that let the style and numbering steps run once.
 */
#include "import/properties/format_layers.h"

#include <utility>

#include "import/features/fonts/font_selector.h"
#include "import/features/numbering/numbering.h"
#include "import/features/styles/style_sheet.h"
#include "import/features/tables/table_nesting.h"
#include "import/properties/format_state.h"
#include "import/sections.h"
#include "import/story.h"

namespace qn {

FormatLayers::FormatLayers(Story& story, FormatState& formats, FontSelector& font_selector, const StyleSheet& styles,
                           Numbering& numbering, const Sections& sections, const CTblNesting& tables)
    : story_(story),
      formats_(formats),
      font_selector_(font_selector),
      styles_(styles),
      numbering_(numbering),
      sections_(sections),
      tables_(tables) {}

void FormatLayers::ResetParagraphState(std::uint32_t key) {
    story_.paragraph = {};
    story_.paragraph_key = key;
    numbering_.BeginParagraph();

    const StyleIndex default_style = styles_.DefaultParagraphStyle();
    // Inside a table style_applied stays false and only the index of the default style is set;
    // ReapplyParagraphStyle lays on its properties later, unless the paragraph names a style.
    if (tables_.InTable()) {
        if (!tables_.ApplyCellDefaults()) formats_.ResetToDefaults();
        SetStyleFields(default_style);
        formats_.paragraph.in_table_cell = true;
    } else {
        if (styles_.ApplyParagraphStyle(default_style, formats_.paragraph, formats_.run)) {
            SetStyleFields(default_style);
        } else {
            formats_.ResetToDefaults();
        }
        formats_.base_run = formats_.run;
        story_.paragraph.style_applied = true;
    }
    font_selector_.SelectFontForChar(kNeutralChar);
}

// In a table only what the style states itself is laid on, so that the table style shows through.
void FormatLayers::SetParagraphStyle(StyleIndex style) {
    // From here on ReapplyParagraphStyle does nothing, so the default style cannot cover the named
    // one.
    story_.paragraph.style_applied = true;
    if (tables_.InTable()) {
        Replay(styles_.Find(style)->properties, ReplayMode::toggle);
    } else if (!styles_.ApplyParagraphStyle(style, formats_.paragraph, formats_.run)) {
        return;
    }
    SetStyleFields(style);
}

void FormatLayers::ReapplyParagraphStyle() {
    if (std::exchange(story_.paragraph.style_applied, true)) return;
    const StyleIndex style = formats_.paragraph.style;
    if (style == kNoStyle || !tables_.InTable()) return;
    // If the cell has 28 half-points, a default style that states 24 leaves 28, though the same
    // style named by the paragraph gives 24.
    Replay(styles_.Find(style)->properties,
           style == styles_.DefaultParagraphStyle() ? ReplayMode::toggleKeepingSize : ReplayMode::toggle);
}

void FormatLayers::ApplyParagraphNumbering() {
    // The flag is set even when the paragraph turns out to have no number, so a later call does
    // nothing.
    if (std::exchange(story_.paragraph.numbering_settled, true)) return;
    if (formats_.paragraph.num_id == 0 || sections_.IsBareSectionBreak(story_)) return;
    font_selector_.SelectFontForChar(kNeutralChar);
    // The style has to be down before the list level, which is the layer above it.
    ReapplyParagraphStyle();
    numbering_.ApplyNumbering();
}

void FormatLayers::ApplyStyleFormats(const StyleRecord& style) {
    formats_.paragraph = style.para_format;
    formats_.run = style.char_format;
    if (const PropertyTokenList* band = style.Band(TableBand::wholeTable)) Replay(*band, ReplayMode::set);
}

void FormatLayers::ApplyTableStyleConditions(const StyleRecord& style, std::uint32_t bands) {
    // Bands are set one over the other, not toggled, so bold in two of them stays bold.
    style.ForEachConditionalBand(bands,
                                 [this](TableBand, const PropertyTokenList& band) { Replay(band, ReplayMode::set); });
}

// The formats themselves are left as they are; ResetParagraphState lays them anew at the next
// paragraph.
void FormatLayers::ResetStoryState() {
    story_.paragraph = {};
    font_selector_.SetLastChoice({});
    numbering_.BeginParagraph();
    numbering_.ResetNumberingCounters();
}

void FormatLayers::Replay(const PropertyTokenList& properties, ReplayMode mode) {
    formats_.paragraph.ApplyParagraphPropertyTokens(properties.paragraph);
    formats_.run.ApplyRunPropertyTokens(properties.run, mode);
}

void FormatLayers::SetStyleFields(StyleIndex style) {
    formats_.paragraph.style = style;
    formats_.run.style = style;
}

}  // namespace qn
