#pragma once

#include <cstddef>
#include <vector>

#include "import/paragraph_builder.h"

namespace qn {

class BookmarkReader;
class ContentControlReader;
class FieldReader;
class FormatReader;
class Parser;
class RunReader;
class TableReader;

// The content parse of a story: blocks, paragraphs and what stands between a paragraph and its runs.
class BodyReader {
public:
    BodyReader(Parser& parser, ParagraphBuilder& paragraphs, RunReader& runs, FormatReader& formats,
               FieldReader& fields, BookmarkReader& bookmarks, TableReader& tables, ContentControlReader& controls);

    // Start handler of w:body, w:hdr, w:ftr and w:txbxContent.
    void BeginStory();

    // Children of those, of w:tc and of the wrappers at their level.
    void OnBlockContentChild();

    // What may stand at every level: bookmarks count; revision marks and other range markers are skipped.
    void OnRangeMarker();

private:
    // A w:p, which may hold blocks of its own.
    struct OpenParagraph {
        bool suspended = false;  // while a block inside it is read
        bool interrupted = false;
    };
    // Blocks inside paragraphs suspended this deep are read as inline content, so that memory stays in proportion.
    static constexpr std::size_t kMaxSuspendedParagraphs = 100;

    void BeginParagraph();
    void OnParagraphElementChild();
    void OnBlockInParagraph();
    void ResumeParagraph();
    void OnParagraphEnd();
    void OnInlineContentChild();
    void BeginParagraphReadInline();
    void OnBidiEmbedding();
    void EndBidiEmbedding();

    Parser& parser_;
    ParagraphBuilder& paragraphs_;
    RunReader& runs_;
    FormatReader& formats_;
    FieldReader& fields_;
    BookmarkReader& bookmarks_;
    TableReader& tables_;
    ContentControlReader& controls_;
    std::vector<OpenParagraph> open_paragraphs_;  // the innermost last
    std::vector<SuspendedParagraph> suspended_;   // of those that are suspended, the innermost last
};

}  // namespace qn
