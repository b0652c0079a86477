#pragma once

#include <cstdint>

#include "hostdoc/records/format_records.h"
#include "import/properties/char_format.h"
#include "import/properties/para_format.h"
#include "import/story.h"

namespace qn {

class BookmarkReader;
class CTblNesting;
class FieldReader;
class FontSelector;
class FormatLayers;
class ParagraphConverter;
class RunCommitter;
class Sections;
struct FormatState;

// What a paragraph that a block interrupts needs in order to go on after it.
struct SuspendedParagraph {
    std::uint32_t key = 0;
    ParagraphState state;
    bool closes_section = false;
    bool marked = false;  // the part before the block has a paragraph mark
    CCharFormat base_run;
    CCharFormat mark_run;
    CParaFormat paragraph;
    HostParaFormat host;
};

// Takes each paragraph from its start to its mark, and the story from section to section and to its terminator.
class ParagraphBuilder {
public:
    ParagraphBuilder(Story& story, Sections& sections, FormatState& formats, FormatLayers& layers,
                     FontSelector& font_selector, RunCommitter& runs, ParagraphConverter& converter,
                     FieldReader& fields, BookmarkReader& bookmarks, const CTblNesting& tables);

    void BeginStory();
    void OnStoryEnd();

    void BeginParagraph(std::uint32_t key);
    // At the end of w:pPr, or else before the first content. Only the first call of a paragraph counts.
    void FinishParagraphProperties();
    void OnParagraphEnd();

    // A paragraph that holds a table or another paragraph (which the schema does not allow, but some writers do) is
    // cut where such a block begins, and goes on after it. Its section break and the story's end wait for its end,
    // and only a part that holds something gets a mark, as the last part does only where it is needed.
    SuspendedParagraph InterruptParagraph();
    void ResumeParagraph(const SuspendedParagraph& suspended);
    void OnInterruptedParagraphEnd();

    // The paragraph being read has no text yet.
    bool IsEmpty() const;

    // For w:dir and w:bdo.
    void InsertBidiControl(char16_t control);

private:
    bool Vanishes();
    bool EndsStory() const;
    bool SectionBreakNeedsMark() const;
    void AddParagraphMark(bool is_final);
    void BreakSection();

    Story& story_;
    Sections& sections_;
    FormatState& formats_;
    FormatLayers& layers_;
    FontSelector& font_selector_;
    RunCommitter& runs_;
    ParagraphConverter& converter_;
    FieldReader& fields_;
    BookmarkReader& bookmarks_;
    const CTblNesting& tables_;
};

}  // namespace qn
