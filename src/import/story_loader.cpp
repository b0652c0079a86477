/*
 * Parses the XML of a story twice, first for the scanner and then for the body reader, and has the
 * shared buffer written out as host blocks. The parser's phase decides which of the two gets the
 * story element. The main document splits the two parses over two calls, so ScanMainDocument must
 * run before ReadMainDocument; headers, footers and text boxes do both in one go. Text boxes come
 * after the story that anchors them has been written, because they are read through the same Story
 * and buffer.
 */
#include "import/story_loader.h"

#include <utility>

#include "base/error.h"
#include "hostdoc/frames/frame.h"
#include "import/body_reader.h"
#include "import/package_index.h"
#include "import/properties/background_reader.h"
#include "import/properties/format_layers.h"
#include "import/sections.h"
#include "import/story_scanner.h"

namespace qn {

StoryLoader::StoryLoader(Parser& parser, PackageIndex& package, Story& story, Sections& sections, StoryScanner& scanner,
                         BodyReader& body, BackgroundReader& background, FormatLayers& layers, FrameList& frames,
                         ObjectRecordWriter& objects, const StringTable& strings)
    : parser_(parser),
      package_(package),
      story_(story),
      sections_(sections),
      scanner_(scanner),
      body_(body),
      background_(background),
      layers_(layers),
      frames_(frames),
      objects_(objects),
      strings_(strings) {}

void StoryLoader::ScanMainDocument() {
    const Part* part = package_.FindPart(WellKnownPart::mainDocument);
    Require(part != nullptr);
    main_document_ = RepeatableXml(InflateXmlPart(*part));
    // A document without a w:body leaves story_met_ false and fails here, so the content parse
    // does not test for it again.
    Require(ParseStory(ImportPhase::storyScan, main_document_, Bind<&StoryLoader::OnDocumentRoot>(this)),
            ResultCode::badInput);
    main_story_bound_ = parser_.TextSize() + parser_.ElementNumber();
}

std::vector<StoryRecord> StoryLoader::ReadMainDocument() {
    story_.buffer.Reserve(main_story_bound_);
    // The exchange hands the kept XML over and leaves the member empty, so one scan serves one
    // call of this method.
    ParseStory(ImportPhase::storyContent, std::exchange(main_document_, {}), Bind<&StoryLoader::OnDocumentRoot>(this));
    std::vector<StoryRecord> blocks = story_.buffer.WriteBlocks(objects_, strings_);
    ParseStoredTextBoxes(StoryMode::textBox, blocks);
    return blocks;
}

std::optional<StoryRecord> StoryLoader::ReadHeaderFooter(std::u16string_view part_name, HeaderFooterKind kind) {
    // Set on each call, because ParseStoredTextBoxes changes the mode and does not put it back.
    story_.mode = StoryMode::headerFooter;
    layers_.ResetStoryState();
    // Relationship ids are scoped to the part that uses them, so this part's own are read before
    // its XML is parsed.
    package_.ReadDocumentRelationships(part_name);
    const Part* part = package_.FindPart(part_name);
    if (!part) return std::nullopt;

    const Bytes xml = InflateXmlPart(*part);
    const ElementHandler root = Bind<&StoryLoader::OnHeaderFooterRoot>(this);
    // Must be set before the scan, since the root handler compares against it. If a header is
    // asked for and the root is w:ftr, BeginStory is not called and the result is empty.
    header_footer_root_ = IsHeader(kind) ? Element::hdr : Element::ftr;
    if (!ParseStory(ImportPhase::storyScan, xml, root)) return std::nullopt;
    ParseStory(ImportPhase::storyContent, xml, root);

    StoryRecord block = story_.buffer.WriteBlock(objects_, strings_);
    ParseStoredTextBoxes(StoryMode::headerFooterTextBox, {&block, 1});
    return block;
}

// Answers whether the XML holds a story.
template <class Xml>
bool StoryLoader::ParseStory(ImportPhase phase, Xml&& xml, ElementHandler root) {
    // Cleared for each parse, so that the answer of the content parse does not rest on the scan
    // before it.
    story_met_ = false;
    parser_.Parse(phase, std::forward<Xml>(xml), root);
    return story_met_;
}

void StoryLoader::BeginStory() {
    // The exchange gives the old value: false for the first story element, which goes on, and true
    // for a second one, which is passed over.
    if (std::exchange(story_met_, true)) return;
    if (parser_.Phase() == ImportPhase::storyScan) {
        scanner_.BeginStory();
    } else {
        body_.BeginStory();
    }
}

void StoryLoader::OnDocumentRoot() {
    Require(parser_.WordElement() == Element::document, ResultCode::badInput);
    parser_.Descend(Bind<&StoryLoader::OnBodyChild>(this));
}

void StoryLoader::OnBodyChild() {
    if (parser_.WordElement() == Element::body) {
        // Both parses come through this handler, so the background is tied to the content phase to
        // be read once.
        BeginStory();
    } else if (parser_.WordElement() == Element::background && parser_.Phase() == ImportPhase::storyContent) {
        background_.OnBackground();
    }
}

void StoryLoader::OnHeaderFooterRoot() {
    if (parser_.WordElement() == header_footer_root_) BeginStory();
}

void StoryLoader::OnTextBoxRoot() {
    Require(parser_.WordElement() == Element::txbxContent || parser_.NameIn(Namespace::wne) == Element::txbxContent,
            ResultCode::malformed);
    BeginStory();
}

// The host has no frames in frames, so what a text box anchors is not visited.
void StoryLoader::ParseStoredTextBoxes(StoryMode mode, std::span<const StoryRecord> blocks) {
    story_.mode = mode;
    for (const StoryRecord& block : blocks) {
        for (const AnchorEntry& anchor : block.anchors) {
            for (FrameRecord* frame : frames_.TextBoxesOf(anchor.frame)) ReadTextBox(*frame);
        }
    }
}

void StoryLoader::ReadTextBox(FrameRecord& frame) {
    story_.text_box_width = frame.TextWidth();
    // The walk has moved on since the frame was anchored, so its own section is made the current
    // one before anything is parsed.
    sections_.Select(frame.section_index);
    // A local that both parses read in turn; the frame gives up its captured XML here.
    const auto xml = std::exchange(frame.captured_content, {});
    const ElementHandler root = Bind<&StoryLoader::OnTextBoxRoot>(this);
    if (!ParseStory(ImportPhase::storyScan, BytesOfElements(xml), root)) return;
    ParseStory(ImportPhase::storyContent, BytesOfElements(xml), root);

    // A length of 1 leaves room for the terminator alone, so it counts as empty.
    const bool has_text = story_.buffer.Length() > 1;
    std::vector<StoryRecord> blocks = story_.buffer.WriteBlocks(objects_, strings_);
    if (!has_text && !frame.KeepsEmptyStory()) return;
    // The anchors of the record are dropped here, and the frame keeps the host block alone.
    for (StoryRecord& block : blocks) frame.text_blocks.push_back(std::move(block.block));
}

}  // namespace qn
