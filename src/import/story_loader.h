#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/xml/repeatable_xml.h"
#include "hostdoc/records/document_records.h"
#include "hostdoc/records/story_record.h"
#include "import/parser.h"
#include "import/story.h"

namespace qn {

class BackgroundReader;
class BodyReader;
class FormatLayers;
class FrameList;
class ObjectRecordWriter;
class PackageIndex;
class Sections;
class StoryScanner;
class StringTable;
struct FrameRecord;

// Turns the XML of a story into host blocks: scans it, reads it, writes it, and then does the same for its text boxes.
class StoryLoader {
public:
    StoryLoader(Parser& parser, PackageIndex& package, Story& story, Sections& sections, StoryScanner& scanner,
                BodyReader& body, BackgroundReader& background, FormatLayers& layers, FrameList& frames,
                ObjectRecordWriter& objects, const StringTable& strings);

    // The two parses of the main document. Numbering and styles are read between them.
    void ScanMainDocument();
    std::vector<StoryRecord> ReadMainDocument();

    // For the current section. Nothing when the part is missing or is not of that kind.
    std::optional<StoryRecord> ReadHeaderFooter(std::u16string_view part_name, HeaderFooterKind kind);

private:
    template <class Xml>
    bool ParseStory(ImportPhase phase, Xml&& xml, ElementHandler root);
    void BeginStory();
    void OnDocumentRoot();
    void OnBodyChild();
    void OnHeaderFooterRoot();
    void OnTextBoxRoot();

    void ParseStoredTextBoxes(StoryMode mode, std::span<const StoryRecord> blocks);
    void ReadTextBox(FrameRecord& frame);

    Parser& parser_;
    PackageIndex& package_;
    Story& story_;
    Sections& sections_;
    StoryScanner& scanner_;
    BodyReader& body_;
    BackgroundReader& background_;
    FormatLayers& layers_;
    FrameList& frames_;
    ObjectRecordWriter& objects_;
    const StringTable& strings_;

    std::size_t main_story_bound_ = 0;  // its text, and a character for each element
    RepeatableXml main_document_;       // kept from the scan for the content parse
    Element header_footer_root_ = Element::hdr;
    bool story_met_ = false;
};

}  // namespace qn
