#pragma once

#include <cstdint>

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
struct Story;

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

    // For w:dir and w:bdo.
    void InsertBidiControl(char16_t control);

private:
    bool IsEmpty() const;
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
