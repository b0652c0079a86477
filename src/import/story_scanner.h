#pragma once

#include <string_view>

namespace qn {

class Parser;
class SectionReader;
class Sections;
class TableScanner;
struct Story;

// The first parse of a story. It reads no content: only paragraph keys, table shapes and, in the main story, sections.
class StoryScanner {
public:
    StoryScanner(Parser& parser, Story& story, Sections& sections, SectionReader& section_reader, TableScanner& tables)
        : parser_(parser), story_(story), sections_(sections), section_reader_(section_reader), tables_(tables) {}

    // Start handler of w:body, w:hdr, w:ftr and w:txbxContent.
    void BeginStory();

    // Children of w:tc and of the wrappers at block level.
    void OnBodyScanChild();

private:
    void OnBodyScanRootChild();
    void OnBodyScanSdtChild();
    void OnBodyEnd();

    void OnParagraphScanChild();
    void OnParagraphPropertiesScanChild();

    void OnClosingParagraphChild();
    void OnRunScanChild();
    void OnRunTextScan(std::u16string_view text);

    Parser& parser_;
    Story& story_;
    Sections& sections_;
    SectionReader& section_reader_;
    TableScanner& tables_;
    bool in_closing_paragraph_ = false;
};

}  // namespace qn
