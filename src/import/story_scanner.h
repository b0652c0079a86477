#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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
    void OnParagraphScanEnd();
    void ResumeParagraphScan(std::size_t paragraph_depth);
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

    // A paragraph that holds a block, while the block is read.
    struct InterruptedParagraph {
        std::uint32_t key = 0;
        bool closing = false;
        std::size_t depth = 0;  // of its w:p
    };
    std::vector<InterruptedParagraph> interrupted_;
};

}  // namespace qn
