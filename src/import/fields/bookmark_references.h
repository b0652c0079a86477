#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/byte_store.h"
#include "base/bytes.h"
#include "base/text.h"

namespace qn {

struct BagItem;

// The bookmark at which a word processor takes up the last edit again.
inline constexpr std::u16string_view kLastEditBookmark = u"_GoBack";

// The bookmarks that a word processor makes for its own use: targets of contents and cross-references, the last edit.
bool IsInternalBookmark(std::u16string_view name);

// The bookmark that a link or field names, if any.
std::optional<std::u16string_view> NamedBookmark(const BagItem& item);

using BookmarkNames = std::unordered_set<std::u16string, TextHash, std::equal_to<>>;

// Which mark each bookmark read has. Of the bookmarks that start at one place only one has a mark, and word processors
// match names whatever the case of A to Z, so a link or field may name a mark by another name.
class BookmarkMarks {
public:
    // The name as kept, and whether it is new: a name is read once.
    std::pair<const std::u16string*, bool> Read(std::u16string name);

    void AddMark(std::u16string_view name) { has_internal_marks_ |= IsInternalBookmark(name); }
    // `name` starts where the bookmark `mark` has the mark.
    void AddUnmarked(std::u16string_view name, std::u16string_view mark);
    // The mark of `old_name` now bears `new_name`.
    void Rename(std::u16string_view old_name, std::u16string_view new_name);

    // The name of the mark to which `name` leads; nothing when no bookmark of that name was read.
    std::optional<std::u16string_view> MarkOf(std::u16string_view name) const;

    bool HasInternalMarks() const { return has_internal_marks_; }

private:
    std::optional<std::u16string_view> MarkOfExactName(std::u16string_view name) const;

    BookmarkNames names_;               // every bookmark read
    TextMap<std::u16string> leads_to_;  // of those whose place another's mark holds
    bool has_internal_marks_ = false;
    // Made when a name is first looked up in another case, which few documents do.
    mutable TextMap<std::u16string_view> by_upper_case_;
};

// Once every story is written, points each link and field at the mark of the bookmark that it names, and removes the
// marks of a word processor's own bookmarks that no link or field of the result names. Only what the host kept names a
// bookmark, so a second trip keeps the same ones. Every block is shown to CollectNames, and then to Settle.
class BookmarkSettler {
public:
    // `named` holds every bookmark that a link or field opened in any story named, perhaps among others.
    BookmarkSettler(const BookmarkMarks& marks, const BookmarkNames& named);

    // Whether a block can change at all, and whether it needs the names first.
    bool HasWork() const { return removes_ || repoints_; }
    bool NeedsNames() const { return needs_names_; }

    void CollectNames(ByteView block);
    // The blocks of a story in their order, after BeginStory.
    void BeginStory() { previous_ = {}; }
    void Settle(StoredBytes& block);

private:
    // Where in a field's data the name of a bookmark stands, and the mark that it should name instead.
    struct Repointing {
        std::size_t offset = 0;
        std::size_t length = 0;
        std::u16string_view mark;
    };

    bool Changes(const std::vector<BagItem>& items) const;
    // Nothing when the item names no bookmark, or already names its mark.
    std::optional<Repointing> RepointingOf(const BagItem& item) const;
    bool IsUnnamedInternal(const BagItem& item) const;

    const BookmarkMarks& marks_;
    const bool removes_ = false;
    bool repoints_ = false;
    bool needs_names_ = false;  // some such bookmark may be named
    BookmarkNames named_;       // upper-case names of marks
    // A block numbers its fields in the order of its runs, and is numbered again as if the marks had never been. The
    // field of the last run of the block before, as it was and as it is now.
    struct Previous {
        std::uint16_t was = 0;
        std::uint16_t now = 0;
    };
    Previous previous_;
};

}  // namespace qn
