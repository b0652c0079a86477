#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace qn {

class FieldReader;
class HostFields;
class Parser;
struct Story;

// The bookmarks that a word processor makes for its own use: targets of contents and cross-references, the last edit.
bool IsInternalBookmark(std::u16string_view name);

// Marks the start of each bookmark with an empty run. The host knows no extent, so w:bookmarkEnd needs no handler and
// nothing is left open at the end of a story.
class BookmarkReader {
public:
    BookmarkReader(Parser& parser, Story& story, HostFields& host_fields, const FieldReader& fields)
        : parser_(parser), story_(story), host_fields_(host_fields), fields_(fields) {}

    void OnBookmarkStart();

    // For a paragraph that holds a bookmark and no run: the bookmark takes the format of the paragraph mark, which
    // must be in force.
    void FixBookmarkAtParagraphEnd();

private:
    Parser& parser_;
    Story& story_;
    HostFields& host_fields_;
    const FieldReader& fields_;
    std::unordered_set<std::int32_t> ids_;
    std::unordered_set<std::u16string> names_;
};

}  // namespace qn
