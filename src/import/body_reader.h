#pragma once

namespace qn {

class BookmarkReader;
class ContentControlReader;
class FieldReader;
class FormatReader;
class ParagraphBuilder;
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
    void OnParagraphElementChild();
    void OnInlineContentChild();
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
};

}  // namespace qn
