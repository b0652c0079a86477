/*
 * Walks the block structure of a story ahead of the content parse and finds its last paragraph and
 * the paragraphs that close sections. BeginStory installs the first handlers, and the parser then
 * drives the walk through paragraphs, tables and block wrappers. The current key lives in the
 * shared Story and the closing flag in the scanner; both are saved when a paragraph holds another
 * block and restored when it goes on. Section properties reach the section reader in the main
 * story alone.
 */
#include "import/story_scanner.h"

#include "import/features/tables/table_scanner.h"
#include "import/parser.h"
#include "import/section_reader.h"
#include "import/sections.h"
#include "import/story.h"

namespace qn {

void StoryScanner::BeginStory() {
    story_.paragraph_key = 0;
    tables_.Reset();
    parser_.Descend(Bind<&StoryScanner::OnBodyScanRootChild>(this), Bind<&StoryScanner::OnBodyEnd>(this));
}

void StoryScanner::OnBodyEnd() {
    // The key set last counts: 12 when the story ends with paragraph 12, 0 when it has no
    // paragraph.
    story_.last_paragraph_key = story_.paragraph_key;
    if (story_.IsMain()) section_reader_.CloseLastSection(story_.last_paragraph_key);
}

// A w:sectPr directly under the root belongs to the body and not to a paragraph, so it is reported
// with the key of whatever came before it. Wrapped blocks go to OnBodyScanChild, which ignores a
// w:sectPr.
void StoryScanner::OnBodyScanRootChild() {
    if (parser_.WordElement() != Element::sectPr) {
        OnBodyScanChild();
    } else if (story_.IsMain()) {
        section_reader_.OnSectPrScan(story_.paragraph_key);
    }
}

void StoryScanner::OnBodyScanChild() {
    switch (parser_.WordElement()) {
    case Element::p:
        story_.paragraph_key = parser_.ElementNumber();
        in_closing_paragraph_ = false;
        parser_.Descend(Bind<&StoryScanner::OnParagraphScanChild>(this), Bind<&StoryScanner::OnParagraphScanEnd>(this));
        break;
    case Element::tbl:
        // The paragraph before a table is not the story's last, even when no cell has one.
        story_.paragraph_key = 0;
        tables_.OnTableScanStart();
        break;
    case Element::customXml: parser_.Descend(Bind<&StoryScanner::OnBodyScanChild>(this)); break;
    case Element::sdt: parser_.Descend(Bind<&StoryScanner::OnBodyScanSdtChild>(this)); break;
    default: break;
    }
}

void StoryScanner::OnBodyScanSdtChild() {
    if (parser_.WordElement() == Element::sdtContent) parser_.Descend(Bind<&StoryScanner::OnBodyScanChild>(this));
}

void StoryScanner::OnParagraphScanChild() {
    // The parser stands on a child of the w:p, one level below it: at depth 4 the paragraph's own
    // depth is 3.
    const std::size_t paragraph_depth = parser_.Depth() - 1;
    switch (parser_.WordElement()) {
    case Element::pPr:
        // Only a paragraph that can close a section is worth looking into.
        if (story_.IsMain() && tables_.Depth() == 0)
            parser_.Descend(Bind<&StoryScanner::OnParagraphPropertiesScanChild>(this));
        break;
    // With two blocks in a row the second saves nothing, because the key by then belongs to the
    // first block and the entry already holds the right one.
    case Element::p:
    case Element::tbl:
        // The content parse reads a block inside a paragraph beside it; the paragraph goes on after it.
        if (interrupted_.empty() || interrupted_.back().depth != paragraph_depth)
            interrupted_.push_back({story_.paragraph_key, in_closing_paragraph_, paragraph_depth});
        OnBodyScanChild();
        break;
    default:
        ResumeParagraphScan(paragraph_depth);
        if (in_closing_paragraph_) OnClosingParagraphChild();
        break;
    }
}

// Needed when the inner block was the last child: no later child restores the key, and OnBodyEnd
// would take the inner paragraph for the last.
void StoryScanner::OnParagraphScanEnd() {
    ResumeParagraphScan(parser_.Depth());
}

void StoryScanner::ResumeParagraphScan(std::size_t paragraph_depth) {
    // An inner paragraph at depth 4 finds the entry of the outer one at depth 3 and leaves it
    // alone.
    if (interrupted_.empty() || interrupted_.back().depth != paragraph_depth) return;
    story_.paragraph_key = interrupted_.back().key;
    in_closing_paragraph_ = interrupted_.back().closing;
    interrupted_.pop_back();
}

void StoryScanner::OnParagraphPropertiesScanChild() {
    if (parser_.WordElement() != Element::sectPr) return;
    // Raised while w:pPr is read, so that the runs after it are searched for text.
    in_closing_paragraph_ = true;
    section_reader_.OnSectPrScan(story_.paragraph_key);
}

// Looks for text in a paragraph that closes a section, wherever the content parse would find it.
void StoryScanner::OnClosingParagraphChild() {
    switch (parser_.WordElement()) {
    case Element::r: parser_.Descend(Bind<&StoryScanner::OnRunScanChild>(this)); break;
    case Element::bdo:
    case Element::customXml:
    case Element::dir:
    case Element::fldSimple:
    case Element::hyperlink:
    case Element::ins:
    case Element::moveTo:
    case Element::sdt:
    case Element::sdtContent:
    case Element::smartTag: parser_.Descend(Bind<&StoryScanner::OnClosingParagraphChild>(this)); break;
    // w:del and w:moveFrom end here, so deleted text does not count.
    default: break;
    }
}

void StoryScanner::OnRunScanChild() {
    switch (parser_.WordElement()) {
    case Element::t: parser_.ReadText(Bind<&StoryScanner::OnRunTextScan>(this)); break;
    // The children of w:ruby come back to this handler, which enters w:rubyBase and skips the
    // annotation in w:rt.
    case Element::ruby: parser_.DescendSameHandler(); break;
    case Element::rubyBase: parser_.Descend(Bind<&StoryScanner::OnClosingParagraphChild>(this)); break;
    // These count as text without any w:t; a w:br does not.
    case Element::cr:
    case Element::noBreakHyphen:
    case Element::softHyphen:
    case Element::tab: sections_.Current().closing_paragraph_has_text = true; break;
    default: break;
    }
}

void StoryScanner::OnRunTextScan(std::u16string_view /*text*/) {
    sections_.Current().closing_paragraph_has_text = true;
}

}  // namespace qn
