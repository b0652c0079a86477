#include "export/body/run_walker.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "base/text.h"
#include "base/vocabulary/values.h"
#include "export/body/paragraph_writer.h"
#include "export/features/content_controls/content_control_writer.h"
#include "export/features/drawings/object_writer.h"
#include "export/fields/field_writer.h"
#include "export/story_state.h"

namespace qn {
namespace {

constexpr char16_t kNonBreakingHyphen = 30;
// Whether the unit goes into a w:t by itself. Most text is tested by the first comparison alone.
constexpr bool IsPlainText(char16_t unit) {
    if (unit < kLeftToRightEmbedding) return unit >= u' ' || unit == kTab;
    return unit > kRightToLeftOverride && IsXmlCharacter(unit);
}

// The characters that WriteSpecialCharacter writes something for, and the ends whose runs give a paragraph mark its
// properties.
constexpr bool IsWrittenSpecialCharacter(char16_t unit) {
    switch (unit) {
    case kStoryEnd:
    case kParagraphEnd:
    case kObjectAnchor:
    case kLineBreak:
    case kPageBreak:
    case kColumnBreak:
    case kNonBreakingHyphen:
    case kOptionalHyphen: return true;
    default: return false;
    }
}

}  // namespace

bool WritesAnyCharacter(std::u16string_view text) {
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index];
        if (IsPlainText(unit) || IsWrittenSpecialCharacter(unit) || BeginsSurrogatePair(text, index)) return true;
    }
    return false;
}

void RunWalker::BeginBlock() {
    next_run_ = 0;
    run_end_ = story_.position;
    story_.font = &story_.Block().FormatOf(story_.Block().runs.front());
}

const BlockRun& RunWalker::RunAhead() const {
    const auto& runs = story_.Block().runs;
    if (story_.position < run_end_ || next_run_ == runs.size()) return runs[next_run_ - 1];
    const bool is_mark = runs[next_run_].length == 0 && next_run_ + 1 < runs.size();
    return runs[is_mark ? next_run_ + 1 : next_run_];
}

bool RunWalker::WriteParagraphText(CXmlNode paragraph, std::uint32_t last_position, bool ends_block) {
    paragraph_ = run_container_ = paragraph;
    shows_something_ = false;
    EnterRunSdtAtStart();
    objects_.WriteFloatingObjects(run_container_, last_position);
    while (story_.position < story_.paragraph.end) {
        EnterRunsAtPosition();
        WriteCharacters();
    }
    EndBookmarks(std::numeric_limits<std::uint32_t>::max());  // none takes in a paragraph's end
    if (!story_.paragraph.cut) {
        EnterRunsAtPosition();
        story_.position = story_.paragraph.end + 1;
    }
    WriteTextRun();
    if (ends_block && !story_.FirstRunHasBag(fields_.OpenFieldId())) fields_.WriteFieldEnd(run_container_);
    return shows_something_;
}

// A control of runs that begins the paragraph holds the paragraph's floating objects.
void RunWalker::EnterRunSdtAtStart() {
    const bool at_run_start = story_.position >= run_end_;
    const bool cut_at_start = story_.paragraph.cut && story_.position == story_.paragraph.end;
    if (at_run_start && !cut_at_start && controls_.BeginsRunSdt(RunAhead().bag_id)) EnterRunsAtPosition();
}

// A run may be empty, as that of a bookmark around nothing is. The end of a field is written with the properties of
// the field's last run: a field without a result reads its format back from there.
void RunWalker::EnterRunsAtPosition() {
    while (story_.position >= run_end_) {
        const bool changes_field = NextBagId() != fields_.OpenFieldId();
        if (changes_field) {
            WriteTextRun();
            fields_.WriteFieldEnd(run_container_);
        }
        EndBookmarks(story_.position);
        SelectNextRun();
        if (changes_field) OpenField();
    }
    EndBookmarks(story_.position);
}

// After the text that comes before `position`.
void RunWalker::EndBookmarks(std::uint32_t position) {
    const auto next = fields_.NextBookmarkEnd();
    if (!next || *next > position) return;
    WriteTextRun();
    fields_.WriteBookmarkEnds(run_container_, position);
}

std::uint16_t RunWalker::NextBagId() const {
    const auto& runs = story_.Block().runs;
    if (next_run_ < runs.size()) return runs[next_run_].bag_id;
    return story_.FirstRunHasBag(story_.run.bag_id) ? story_.run.bag_id.Get() : std::uint16_t{0};
}

void RunWalker::SelectNextRun() {
    const HostTextBlock& block = story_.Block();
    if (next_run_ < block.runs.size()) {
        story_.run = block.runs[next_run_++];
        story_.font = &block.FormatOf(story_.run);
        run_end_ = std::uint32_t{story_.run.first} + story_.run.length;
        return;
    }
    // No run covers the terminator. It looks like the last one, but stands outside a field that ends there.
    run_end_ = std::numeric_limits<std::uint32_t>::max();
    if (!story_.FirstRunHasBag(story_.run.bag_id)) story_.run.bag_id = 0;
}

void RunWalker::OpenField() {
    run_container_ = controls_.BeginRunSdt(paragraph_);
    if (run_container_ != paragraph_) shows_something_ = true;
    fields_.WriteField(run_container_);
}

// Takes the plain text up to the end of the run or paragraph, or else one character.
void RunWalker::WriteCharacters() {
    const std::uint32_t position = story_.position;
    const std::u16string_view rest =
        std::u16string_view(story_.Block().text).substr(position - 1, story_.paragraph.end - position);
    // Up to the end of a bookmark, too.
    const std::uint32_t stop = std::min(run_end_, fields_.NextBookmarkEnd().value_or(run_end_));
    const std::u16string_view in_run = rest.substr(0, stop - position);

    auto length = static_cast<std::uint32_t>(std::ranges::find_if_not(in_run, IsPlainText) - in_run.begin());
    // A pair stays whole even when a run ends between its halves.
    if (BeginsSurrogatePair(rest, 0)) length = 2;
    story_.position += std::max(length, 1u);

    if (fields_.SkipsResult()) return;
    if (length != 0) {
        AppendText(rest.substr(0, length));
    } else {
        WriteSpecialCharacter(rest.front());
    }
}

// Runs that differ only in what the package cannot say, such as their character style, read back as one, and so do
// runs with only unwritten characters between them. Writing them as one w:r keeps a document that is saved again the
// same.
void RunWalker::AppendText(std::u16string_view text) {
    if (!TextWritesLikeCurrentRun()) WriteTextRun();
    if (text_.empty()) {
        text_run_ = story_.run;
        text_font_ = story_.font;
        text_run_index_ = next_run_;
    }
    text_ += text;
}

bool RunWalker::TextWritesLikeCurrentRun() const {
    return text_.empty() || text_run_index_ == next_run_ || paragraphs_.WritesLikeCurrentRun(text_run_, *text_font_);
}

void RunWalker::WriteSpecialCharacter(char16_t unit) {
    const bool before_table = story_.paragraph.cut && story_.position == story_.paragraph.end;
    switch (unit) {
    case kObjectAnchor: WriteInlineObject(); break;
    case kLineBreak:
        if (!before_table) AddToRun(Element::br).SetAttr(Attribute::type, ST_BrType::textWrapping);
        break;
    case kPageBreak: AddToRun(Element::br).SetAttr(Attribute::type, ST_BrType::page); break;
    case kColumnBreak: AddToRun(Element::br).SetAttr(Attribute::type, ST_BrType::column); break;
    case kNonBreakingHyphen:
    case kOptionalHyphen: AddToRun(Element::softHyphen); break;
    default: break;
    }
}

// An object that is not written leaves the text around it in one w:r.
void RunWalker::WriteInlineObject() {
    const std::uint32_t position = story_.position - 1;
    if (!objects_.WritesInlineObject(position)) return;
    WriteTextRun();
    const std::uint32_t children = run_container_.ChildCount();
    objects_.WriteInlineObject(run_container_, position);
    if (run_container_.ChildCount() != children) shows_something_ = true;
}

// Adds an element after the pending text, in the same w:r when that has the current run's properties.
CXmlNode RunWalker::AddToRun(Element name) {
    if (!TextWritesLikeCurrentRun()) WriteTextRun();
    const CXmlNode run = text_.empty() ? paragraphs_.OpenRun(run_container_) : WriteTextRun();
    shows_something_ = true;
    return run.AddChild(name);
}

// Answers the w:r, or null when no text is pending.
CXmlNode RunWalker::WriteTextRun() {
    if (text_.empty()) return {};
    const CXmlNode run = paragraphs_.OpenRun(run_container_, text_run_, *text_font_);
    run.AddChild(Element::t).SetAttr(Namespace::xml, Attribute::space, "preserve").SetText(text_);
    text_.clear();
    shows_something_ = true;
    return run;
}

}  // namespace qn
