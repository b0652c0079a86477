/*
 * Routes each child element of a story to the reader that handles it, at three levels: blocks,
 * children of a paragraph, and inline content. Wrappers pass the handler of their own level down
 * to their children, so what they enclose is read as if they were absent. Two stacks follow nested
 * paragraphs: open_paragraphs_ has an entry for each open w:p, suspended_ only for those set aside
 * while a block inside them is read. An inner paragraph has to remove its own entries before the
 * outer one can go on.
 */
#include "import/body_reader.h"

#include "base/text.h"
#include "hostdoc/records/block_records.h"
#include "import/features/content_control_reader.h"
#include "import/features/tables/table_reader.h"
#include "import/fields/bookmark_reader.h"
#include "import/fields/field_reader.h"
#include "import/paragraph_builder.h"
#include "import/parser.h"
#include "import/properties/format_reader.h"
#include "import/run_reader.h"

namespace qn {
namespace {

// Only w:bdo overrides the direction of its characters; the other element sent here, w:dir,
// embeds.
char16_t OpeningControlOf(Element element, ST_Direction direction) {
    const bool is_rtl = direction == ST_Direction::rtl;
    if (element == Element::bdo) return is_rtl ? kRightToLeftOverride : kLeftToRightOverride;
    return is_rtl ? kRightToLeftEmbedding : kLeftToRightEmbedding;
}

}  // namespace

BodyReader::BodyReader(Parser& parser, ParagraphBuilder& paragraphs, RunReader& runs, FormatReader& formats,
                       FieldReader& fields, BookmarkReader& bookmarks, TableReader& tables,
                       ContentControlReader& controls)
    : parser_(parser),
      paragraphs_(paragraphs),
      runs_(runs),
      formats_(formats),
      fields_(fields),
      bookmarks_(bookmarks),
      tables_(tables),
      controls_(controls) {
    // The base text of a ruby is inline content too, so the run reader is given the same handler.
    runs.SetRubyBaseReader(Bind<&BodyReader::OnInlineContentChild>(this));
}

void BodyReader::BeginStory() {
    paragraphs_.BeginStory();
    parser_.Descend(Bind<&BodyReader::OnBlockContentChild>(this), Bind<&ParagraphBuilder::OnStoryEnd>(&paragraphs_));
}

void BodyReader::OnBlockContentChild() {
    const ElementHandler block_content = Bind<&BodyReader::OnBlockContentChild>(this);
    switch (parser_.WordElement()) {
    case Element::p: BeginParagraph(); break;
    case Element::tbl: tables_.OnTableStart(); break;
    case Element::sdt: controls_.BeginSdt(SdtLevel::block, block_content); break;
    case Element::customXml: parser_.Descend(block_content); break;
    default: OnRangeMarker(); break;
    }
}

void BodyReader::BeginParagraph() {
    paragraphs_.BeginParagraph(parser_.ElementNumber());
    // Pushed before any child is read, because the child handlers take the innermost paragraph
    // from back().
    open_paragraphs_.emplace_back();
    parser_.Descend(Bind<&BodyReader::OnParagraphElementChild>(this), Bind<&BodyReader::OnParagraphEnd>(this));
}

void BodyReader::OnParagraphElementChild() {
    switch (parser_.WordElement()) {
    case Element::pPr:
        parser_.Descend(Bind<&FormatReader::OnParagraphPropertiesChild>(&formats_),
                        Bind<&ParagraphBuilder::FinishParagraphProperties>(&paragraphs_));
        break;
    case Element::p:
    case Element::tbl: OnBlockInParagraph(); break;
    default:
        // The order matters: the text belongs to this paragraph, so one set aside for a block is
        // taken up again first. The properties are then finished here as well, since a paragraph
        // may have no w:pPr; this runs for each such child and so has to bear repetition.
        ResumeParagraph();
        paragraphs_.FinishParagraphProperties();
        OnInlineContentChild();
        break;
    }
}

// The block is read where it stands, as if the paragraph ended before it; the paragraph goes on after it.
void BodyReader::OnBlockInParagraph() {
    OpenParagraph& paragraph = open_paragraphs_.back();
    // Of two tables in a row only the first suspends the paragraph; the second finds it suspended
    // already.
    if (!paragraph.suspended) {
        // With 100 paragraphs suspended, the block is read as inline content of this one, which
        // stays open and is not marked as interrupted.
        if (suspended_.size() == kMaxSuspendedParagraphs) {
            OnInlineContentChild();
            return;
        }
        suspended_.push_back(paragraphs_.InterruptParagraph());
        paragraph.suspended = true;
    }
    // Set before the block is read: a nested w:p adds to open_paragraphs_, which may move its
    // elements and leave this reference dangling.
    paragraph.interrupted = true;
    OnBlockContentChild();
}

void BodyReader::ResumeParagraph() {
    OpenParagraph& paragraph = open_paragraphs_.back();
    if (!paragraph.suspended) return;
    // The last entry of suspended_ is this paragraph's, because every paragraph inside it resumed,
    // and so removed its own entry, when it ended.
    paragraphs_.ResumeParagraph(suspended_.back());
    suspended_.pop_back();
    paragraph.suspended = false;
}

void BodyReader::OnParagraphEnd() {
    // Needed when a block was the last child: the paragraph is still suspended then, and its entry
    // would stay behind for the outer paragraph to pick up.
    ResumeParagraph();
    const bool interrupted = open_paragraphs_.back().interrupted;
    open_paragraphs_.pop_back();
    if (interrupted) {
        paragraphs_.OnInterruptedParagraphEnd();
    } else {
        paragraphs_.OnParagraphEnd();
    }
}

// Tracked changes read as accepted: what was inserted or moved here is kept, what was deleted or moved away is not.
void BodyReader::OnInlineContentChild() {
    // Passed on as the handler of the children, so wrappers can nest to any depth. Elements such
    // as w:del and w:moveFrom reach the default case, which sets no handler for their children,
    // and their text is left out.
    const ElementHandler inline_content = Bind<&BodyReader::OnInlineContentChild>(this);
    switch (parser_.WordElement()) {
    case Element::r: runs_.BeginRun(); break;
    case Element::fldSimple: fields_.OnFldSimple(inline_content); break;
    case Element::hyperlink: fields_.OnHyperlink(inline_content); break;
    case Element::sdt: controls_.BeginSdt(SdtLevel::run, inline_content); break;
    case Element::customXml:
    case Element::ins:
    case Element::moveTo:
    case Element::smartTag: parser_.Descend(inline_content); break;
    case Element::bdo:
    case Element::dir: OnBidiEmbedding(); break;
    // Blocks where only inline content may stand, inside a control of runs or a link, cannot end the paragraph:
    // their text joins it, each paragraph on a line of its own.
    case Element::p: BeginParagraphReadInline(); break;
    case Element::tbl:
    case Element::tr:
    case Element::tc: parser_.Descend(inline_content); break;
    default: OnRangeMarker(); break;
    }
}

void BodyReader::BeginParagraphReadInline() {
    // Paragraphs "A" and "B" in a link give A, a line break, B; the first one adds no break when
    // nothing stands before it.
    if (!paragraphs_.IsEmpty()) {
        const char16_t line_break = kLineBreak;
        runs_.AppendText({&line_break, 1});
    }
    parser_.Descend(Bind<&BodyReader::OnInlineContentChild>(this));
}

void BodyReader::OnRangeMarker() {
    if (parser_.WordElement() == Element::bookmarkStart) bookmarks_.OnBookmarkStart();
}

void BodyReader::OnBidiEmbedding() {
    const auto value = parser_.Attributes().FindAttribute(Attribute::val);
    // A missing value means left to right. An unreadable one gives no direction: the text is still
    // read, but without control characters.
    const auto direction = value ? value->ParseEnum<ST_Direction>() : ST_Direction::ltr;
    ElementHandler end;
    if (direction && fields_.CanOutputText()) {
        paragraphs_.InsertBidiControl(OpeningControlOf(parser_.Name(), *direction));
        // The closing character is bound only where the opening one was inserted, so the two stay
        // paired.
        end = Bind<&BodyReader::EndBidiEmbedding>(this);
    }
    parser_.Descend(Bind<&BodyReader::OnInlineContentChild>(this), end);
}

void BodyReader::EndBidiEmbedding() {
    paragraphs_.InsertBidiControl(kPopDirectionalFormatting);
}

}  // namespace qn
