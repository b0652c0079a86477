#include "import/paragraph_builder.h"

#include <utility>

#include "import/features/fonts/font_selector.h"
#include "import/features/tables/table_nesting.h"
#include "import/fields/bookmark_reader.h"
#include "import/fields/field_reader.h"
#include "import/properties/format_layers.h"
#include "import/properties/format_state.h"
#include "import/properties/paragraph_converter.h"
#include "import/properties/run_committer.h"
#include "import/sections.h"
#include "import/story.h"

namespace qn {

ParagraphBuilder::ParagraphBuilder(Story& story, Sections& sections, FormatState& formats, FormatLayers& layers,
                                   FontSelector& font_selector, RunCommitter& runs, ParagraphConverter& converter,
                                   FieldReader& fields, BookmarkReader& bookmarks, const CTblNesting& tables)
    : story_(story),
      sections_(sections),
      formats_(formats),
      layers_(layers),
      font_selector_(font_selector),
      runs_(runs),
      converter_(converter),
      fields_(fields),
      bookmarks_(bookmarks),
      tables_(tables) {}

void ParagraphBuilder::BeginStory() {
    story_.has_final_mark = false;
    fields_.BeginStory();
    if (!story_.IsMain()) return;
    sections_.Select(0);
    story_.buffer.SectionBreaks() = {{.section = 1, .first = 1}};
}

// A story whose last paragraph did not take the terminator gets an empty one that does: like the last, but plain.
void ParagraphBuilder::OnStoryEnd() {
    fields_.ForgetOpenFields();
    if (!story_.has_final_mark) {
        // With no paragraph before it there is no last one to be like, only what some other story or a style left.
        if (story_.buffer.Length() == 0) {
            layers_.ResetParagraphState(story_.paragraph_key);
            converter_.ConvertParagraphFormat();
        } else if (std::exchange(formats_.paragraph.in_table_cell, false)) {
            // After a table the last paragraph was a cell's, whose stops the cell's margins bound; this one stands
            // outside it, as it is read back.
            converter_.ConvertParagraphFormat();
        }
        HostParaFormat& format = converter_.HostFormat();
        format.list = {.kind = HostListKind::none};
        format.border_flags = 0;
        format.border_width = 0;
        format.border_distance = 0;
        AddParagraphMark(/*is_final=*/true);
    }
    if (story_.IsMain()) story_.buffer.SectionBreaks().back().last = story_.buffer.Length();
}

void ParagraphBuilder::BeginParagraph(std::uint32_t key) {
    layers_.ResetParagraphState(key);
}

void ParagraphBuilder::FinishParagraphProperties() {
    if (std::exchange(story_.paragraph.properties_finished, true)) return;
    layers_.ReapplyParagraphStyle();
    font_selector_.SelectFontForChar(kNeutralChar);
    // The host has no paragraph shading, so the text carries it.
    if (!formats_.run.shading.NamesColor()) formats_.run.shading = formats_.paragraph.shading;
    formats_.base_run = formats_.run;
    layers_.ApplyParagraphNumbering();
    converter_.ConvertParagraphFormat();
}

void ParagraphBuilder::InsertBidiControl(char16_t control) {
    if (!fields_.CanOutputText()) return;
    story_.buffer.Append(control);
    runs_.CommitFormatRun();
}

void ParagraphBuilder::OnParagraphEnd() {
    FinishParagraphProperties();
    if (!Vanishes()) {
        formats_.run = story_.paragraph.has_mark_format ? formats_.mark_run : formats_.base_run;
        font_selector_.SelectFontForChar(kNeutralChar);
        if (story_.paragraph.bookmark_before_text || bookmarks_.EndsWithInternalMark()) {
            bookmarks_.FixBookmarkAtParagraphEnd();
        }
        if (!story_.closes_section || SectionBreakNeedsMark()) AddParagraphMark(EndsStory());
        if (std::exchange(story_.closes_section, false)) BreakSection();
    }
    story_.paragraph = {};
}

SuspendedParagraph ParagraphBuilder::InterruptParagraph() {
    FinishParagraphProperties();
    SuspendedParagraph suspended{.key = story_.paragraph_key,
                                 .state = story_.paragraph,
                                 .closes_section = story_.closes_section,
                                 .marked = !IsEmpty(),
                                 .base_run = formats_.base_run,
                                 .mark_run = formats_.mark_run,
                                 .paragraph = formats_.paragraph,
                                 .host = converter_.HostFormat()};
    if (suspended.marked) {
        formats_.run = story_.paragraph.has_mark_format ? formats_.mark_run : formats_.base_run;
        font_selector_.SelectFontForChar(kNeutralChar);
        if (story_.paragraph.bookmark_before_text) bookmarks_.FixBookmarkAtParagraphEnd();
        suspended.state.bookmark_before_text = false;
        AddParagraphMark(/*is_final=*/false);
    }
    story_.paragraph = {};
    story_.closes_section = false;
    return suspended;
}

// The part after a block is no new list item.
void ParagraphBuilder::ResumeParagraph(const SuspendedParagraph& suspended) {
    story_.paragraph_key = suspended.key;
    story_.paragraph = suspended.state;
    story_.closes_section = suspended.closes_section;
    formats_.base_run = suspended.base_run;
    formats_.mark_run = suspended.mark_run;
    formats_.paragraph = suspended.paragraph;
    formats_.run = formats_.base_run;
    converter_.HostFormat() = suspended.host;
    if (suspended.marked) converter_.HostFormat().list = {.kind = HostListKind::none};
    font_selector_.SelectFontForChar(kNeutralChar);
}

void ParagraphBuilder::OnInterruptedParagraphEnd() {
    const bool needed = story_.closes_section || EndsStory() || story_.paragraph_key == tables_.CellClosingKey();
    if (IsEmpty() && !needed) {
        story_.paragraph = {};
        return;
    }
    OnParagraphEnd();
}

bool ParagraphBuilder::IsEmpty() const {
    return story_.buffer.Length() == story_.buffer.LastParagraphEnd();
}

// An empty paragraph in hidden text or in a field's instruction leaves nothing, unless it closes a section or a cell.
bool ParagraphBuilder::Vanishes() {
    if (story_.closes_section || fields_.CanOutputText() || !IsEmpty()) return false;
    return story_.paragraph_key != tables_.CellClosingKey();
}

// The main story always ends with an empty paragraph; any other ends with its own last one.
bool ParagraphBuilder::EndsStory() const {
    if (story_.closes_section && story_.buffer.Length() > 0) return false;
    return story_.paragraph_key == story_.last_paragraph_key && !tables_.InTable() && (IsEmpty() || !story_.IsMain());
}

// An empty paragraph that only holds a w:sectPr is needed only by a section that has no other.
bool ParagraphBuilder::SectionBreakNeedsMark() const {
    return !IsEmpty() || story_.buffer.Content().section_breaks.back().first > story_.buffer.Length();
}

// A paragraph mark belongs to a run; the terminator follows the last one.
void ParagraphBuilder::AddParagraphMark(bool is_final) {
    if (is_final) {
        runs_.CommitFormatRun(/*force=*/true);
        story_.buffer.Append(kStoryEnd);
        story_.has_final_mark = true;
    } else {
        story_.buffer.Append(kParagraphEnd);
        runs_.CommitFormatRun();
    }
    converter_.AddParagraph();
}

void ParagraphBuilder::BreakSection() {
    std::vector<SectionBreakEntry>& breaks = story_.buffer.SectionBreaks();
    const std::int32_t end = story_.buffer.Length();
    breaks.back().last = end;
    sections_.Select(sections_.CurrentIndex() + 1);
    breaks.push_back({.section = breaks.back().section + 1, .first = end + 1});
}

}  // namespace qn
