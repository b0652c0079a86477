#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "base/text.h"
#include "hostdoc/text/prop_bag.h"
#include "import/fields/bookmark_references.h"

namespace qn {

class FieldReader;
class HostFields;
class Parser;
struct Story;

// Marks the start of each bookmark with an empty run. The host knows no extent, so w:bookmarkEnd needs no handler and
// nothing is left open at the end of a story.
class BookmarkReader {
public:
    BookmarkReader(Parser& parser, Story& story, HostFields& host_fields, const FieldReader& fields)
        : parser_(parser), story_(story), host_fields_(host_fields), fields_(fields) {}

    void OnBookmarkStart();

    // A word processor's own bookmarks are marked like all others, and only the end of the import can tell which of
    // them something names.
    const BookmarkMarks& Marks() const { return marks_; }

    // For a paragraph that holds a bookmark and no run: the bookmark takes the format of the paragraph mark, which
    // must be in force.
    void FixBookmarkAtParagraphEnd();
    // Whether the story ends with the mark of a word processor's own bookmark. That mark takes the paragraph mark's
    // format too, so that where it goes at the end of the import, the paragraph keeps the format it has without it.
    bool EndsWithInternalMark() const;

private:
    void ReadNewBookmark(const std::u16string& name);
    void RememberMarkInPlace(const std::u16string& name);
    bool IsBookmark(FieldId id) const;
    // The item of the bookmark whose empty run ends the story, or null.
    const BagItem* LastMark() const;

    Parser& parser_;
    Story& story_;
    HostFields& host_fields_;
    const FieldReader& fields_;
    std::unordered_set<std::int32_t> ids_;
    BookmarkMarks marks_;
};

}  // namespace qn
