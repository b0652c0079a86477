#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "base/text.h"

namespace qn {

class BookmarkReferences;
class FieldReader;
class HostFields;
class Parser;
struct Story;

// Marks the start of each bookmark with an empty run. The host knows no extent, so w:bookmarkEnd needs no handler and
// nothing is left open at the end of a story.
class BookmarkReader {
public:
    BookmarkReader(Parser& parser, Story& story, HostFields& host_fields, const FieldReader& fields,
                   const BookmarkReferences& references)
        : parser_(parser), story_(story), host_fields_(host_fields), fields_(fields), references_(references) {}

    void OnBookmarkStart();

    // Of two bookmarks that start at one place only one has a mark there. For each of the others, the name of that one,
    // by which a link or field finds the place.
    const TextMap<std::u16string>& MarksOfUnmarked() const { return marks_of_unmarked_; }

    // For a paragraph that holds a bookmark and no run: the bookmark takes the format of the paragraph mark, which
    // must be in force.
    void FixBookmarkAtParagraphEnd();

private:
    void ReadNewBookmark(const std::u16string& name);
    void RememberMarkInPlace(const std::u16string& name);

    Parser& parser_;
    Story& story_;
    HostFields& host_fields_;
    const FieldReader& fields_;
    const BookmarkReferences& references_;
    std::unordered_set<std::int32_t> ids_;
    std::unordered_set<std::u16string> names_;
    TextMap<std::u16string> marks_of_unmarked_;
};

}  // namespace qn
