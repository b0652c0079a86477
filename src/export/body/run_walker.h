#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/xml/node.h"
#include "hostdoc/text/text_block.h"

namespace qn {

class ContentControlWriter;
class FieldWriter;
class ObjectWriter;
class ParagraphWriter;
struct StoryState;

// Whether the walk writes something for a character of `text`, which then names the face of its run.
bool WritesAnyCharacter(std::u16string_view text);

// Walks the characters of a story, a paragraph at a time, and writes them as runs with the breaks, fields, objects and
// content controls that stand between them.
class RunWalker {
public:
    RunWalker(StoryState& story, const ParagraphWriter& paragraphs, FieldWriter& fields, ContentControlWriter& controls,
              ObjectWriter& objects)
        : story_(story), paragraphs_(paragraphs), fields_(fields), controls_(controls), objects_(objects) {}

    void BeginBlock();

    // The run that holds the character at the current position.
    const BlockRun& RunAhead() const;

    // Fills the w:p, the floating objects anchored up to `last_position` first, and moves the position past the
    // paragraph's end character, or up to the table that cuts it. The current run is then that of the paragraph's mark.
    // False when the paragraph shows nothing.
    bool WriteParagraphText(CXmlNode paragraph, std::uint32_t last_position, bool ends_block);

private:
    void EnterRunSdtAtStart();
    void EnterRunsAtPosition();
    std::uint16_t NextBagId() const;
    void SelectNextRun();
    void OpenField();
    void EndBookmarks(std::uint32_t position);

    void WriteCharacters();
    void AppendText(std::u16string_view text);
    bool TextWritesLikeCurrentRun() const;
    void WriteSpecialCharacter(char16_t unit);
    void WriteInlineObject();
    CXmlNode AddToRun(Element name);
    CXmlNode WriteTextRun();

    StoryState& story_;
    const ParagraphWriter& paragraphs_;
    FieldWriter& fields_;
    ContentControlWriter& controls_;
    ObjectWriter& objects_;

    std::size_t next_run_ = 0;
    std::uint32_t run_end_ = 0;  // the position after the current run

    CXmlNode paragraph_;
    CXmlNode run_container_;  // the paragraph, or a content control in it
    std::u16string text_;     // not yet written
    // The run whose properties the pending text takes. A run between that writes nothing leaves it so.
    BlockRun text_run_;
    const FontRec* text_font_ = nullptr;
    std::size_t text_run_index_ = 0;  // next_run_ when the text began
    bool shows_something_ = false;
};

}  // namespace qn
