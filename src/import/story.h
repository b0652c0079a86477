#pragma once

#include <cstdint>

#include "hostdoc/text/text_buffer.h"

namespace qn {

enum class StoryMode : std::uint8_t { main, headerFooter, textBox, headerFooterTextBox };

// How far the paragraph being read has come. Made anew at each paragraph's start and end.
struct ParagraphState {
    bool style_applied = false;
    bool numbering_settled = false;  // whether it gets a list number has been decided
    bool number_written = false;     // ApplyNumbering gave it one
    bool properties_finished = false;
    bool has_mark_format = false;   // its w:pPr has a w:rPr
    bool aligned_by_frame = false;  // a page field took the alignment from its w:framePr
    bool bookmark_before_text = false;
};

// The story being read: what every concern of the import writes into, and where the walk stands. One object serves
// all stories of a call in turn.
struct Story {
    CTextBuffer buffer;
    StoryMode mode = StoryMode::main;
    std::int32_t text_box_width = 0;  // in a text box: the room between its insets, twips

    // A paragraph's key is its element number, which is the same in the scan and in the content parse.
    std::uint32_t paragraph_key = 0;
    std::uint32_t last_paragraph_key = 0;  // found by the scan

    ParagraphState paragraph;
    bool closes_section = false;  // the paragraph being read has a w:sectPr that counts
    bool has_final_mark = false;  // the terminator is written; no run is committed after it

    bool IsMain() const { return mode == StoryMode::main; }
    bool IsTextBox() const { return mode == StoryMode::textBox || mode == StoryMode::headerFooterTextBox; }
};

}  // namespace qn
