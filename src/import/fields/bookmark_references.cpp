/*
 * Finds the bookmark names inside the host's link and field items, keeps track of the mark to
 * which a name leads, and brings finished blocks into line with that. While stories are read,
 * BookmarkMarks gathers names and renames. BookmarkSettler is then built from the result:
 * CollectNames must see all blocks before the first Settle if NeedsNames says so, because a mark
 * may be named in a later block than its own. Settle goes through a story's blocks in order after
 * BeginStory, as the field numbers of one block depend on the one before.
 */
#include "import/fields/bookmark_references.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "base/text_cursor.h"
#include "hostdoc/records/field_types.h"
#include "hostdoc/text/block_editor.h"
#include "hostdoc/text/prop_bag.h"
#include "hostdoc/text/text_block_reader.h"

namespace qn {
namespace {

// Where in the host's data of a field the name of a bookmark stands: the first argument of a reference, or the
// argument of the \l switch of a link without a target. Nothing when the field names none.
struct NameInData {
    // Counted in UTF-16 units from the start of the item's data, and valid until that data is
    // edited.
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The offset is that of the token in the data. The result leaves out the quotes: a token "Abc" in
// quotes at offset 4 gives offset 5 and length 3. The subtraction needs WithoutQuotes to return a
// view into the token itself.
std::optional<NameInData> UnquotedToken(std::size_t offset, std::u16string_view token) {
    const std::u16string_view name = WithoutQuotes(token);
    return NameInData{offset + static_cast<std::size_t>(name.data() - token.data()), name.size()};
}

bool IsAnchorSwitch(std::u16string_view token) {
    return token.size() > 3 && token[0] == u'\\' && (token[1] == u'l' || token[1] == u'L') && token[2] == u' ';
}

// The data is the field's keyword and its arguments, separated by null characters; an empty
// argument ends them. In REF, null, Intro the name is at offset 4 with length 5.
std::optional<NameInData> FindNameInData(std::u16string_view data) {
    TextCursor tokens(data);
    const FieldType type = FieldTypeFromName(tokens.TakeDelimited(u'\0'));
    if (!IsReference(type) && type != FieldType::hyperlink) return std::nullopt;
    std::optional<NameInData> anchor;
    while (!tokens.AtEnd() && tokens.Peek() != u'\0') {
        const std::size_t offset = data.size() - tokens.Rest().size();
        const std::u16string_view token = tokens.TakeDelimited(u'\0');
        // Settled by the first argument: if that is a switch, the reference names no bookmark.
        if (IsReference(type)) return token.starts_with(u'\\') ? std::nullopt : UnquotedToken(offset, token);
        if (!token.starts_with(u'\\')) return std::nullopt;  // a link to a location
        // The first such switch counts, but the loop goes on, because a target further along still
        // makes this a link to a location. The 3 skips the backslash, the letter and the space.
        if (IsAnchorSwitch(token) && !anchor) anchor = UnquotedToken(offset + 3, token.substr(3));
    }
    return anchor;
}

std::optional<NameInData> FindNameInItem(const BagItem& item) {
    if (item.kind == HostFieldKind::anchorLink) return NameInData{0, item.Text().size()};
    if (item.kind != HostFieldKind::generic) return std::nullopt;
    return FindNameInData(item.data);
}

std::u16string_view NameAt(const BagItem& item, NameInData name) {
    return std::u16string_view(item.data).substr(name.offset, name.length);
}

}  // namespace

bool IsInternalBookmark(std::u16string_view name) {
    constexpr auto kPrefixes = std::to_array<std::u16string_view>({u"_Hlk", u"_Hlt", u"_Ref", u"_Toc"});
    const auto continues = [name](std::u16string_view prefix) {
        // Something must follow the prefix: _Toc1 is internal, while _Toc alone may be a person's
        // own bookmark.
        return name.size() > prefix.size() && WideEqualNoCaseN(name, prefix, prefix.size());
    };
    return std::ranges::any_of(kPrefixes, continues) || EqualNoCase(name, kLastEditBookmark);
}

std::optional<std::u16string_view> NamedBookmark(const BagItem& item) {
    const auto name = FindNameInItem(item);
    if (!name) return std::nullopt;
    return NameAt(item, *name);
}

std::pair<const std::u16string*, bool> BookmarkMarks::Read(std::u16string name) {
    const auto [entry, is_new] = names_.insert(std::move(name));
    // Once the upper-case index exists it must be kept up to date, since MarkOf does not build it
    // again. Its views point at the strings in names_, which stay put when an unordered set grows.
    if (is_new && !by_upper_case_.empty()) by_upper_case_.emplace(ToUpperAscii(*entry), *entry);
    return {&*entry, is_new};
}

void BookmarkMarks::AddUnmarked(std::u16string_view name, std::u16string_view mark) {
    leads_to_.emplace(name, mark);
}

void BookmarkMarks::Rename(std::u16string_view old_name, std::u16string_view new_name) {
    // Names that led to the old name are not touched; they reach the new one through this entry.
    leads_to_.insert_or_assign(std::u16string(old_name), new_name);
    AddMark(new_name);
}

std::optional<std::u16string_view> BookmarkMarks::MarkOf(std::u16string_view name) const {
    // The exact name goes first, so that bookmarks that differ only in case each lead to their own
    // mark.
    if (const auto exact = MarkOfExactName(name)) return exact;
    if (by_upper_case_.empty()) {
        for (const std::u16string& read : names_) by_upper_case_.emplace(ToUpperAscii(read), read);
    }
    const auto found = by_upper_case_.find(ToUpperAscii(name));
    if (found == by_upper_case_.end()) return std::nullopt;
    return MarkOfExactName(found->second);
}

// A mark is renamed at most once for each rank of name: from the last edit to another of a word processor's own, and
// from those to one that a person gave.
std::optional<std::u16string_view> BookmarkMarks::MarkOfExactName(std::u16string_view name) const {
    constexpr int kMostRenames = 2;
    const auto read = names_.find(name);
    if (read == names_.end()) return std::nullopt;
    std::u16string_view mark = *read;
    // The bound allows three steps, one more than the renames, for a name that never had the mark:
    // _goback may lead to _GoBack, that to _Toc1, and that to Intro.
    for (int renames = 0; renames <= kMostRenames; ++renames) {
        const auto next = leads_to_.find(mark);
        if (next == leads_to_.end()) break;
        mark = next->second;
    }
    return mark;
}

BookmarkSettler::BookmarkSettler(const BookmarkMarks& marks, const BookmarkNames& named)
    : marks_(marks), removes_(marks.HasInternalMarks()) {
    // Shows in advance which passes are needed. If no internal mark can be named, named_ may stay
    // empty, and Settle then removes all of them without a first pass.
    for (const std::u16string& name : named) {
        const auto mark = marks.MarkOf(name);
        repoints_ |= mark && *mark != name;
        needs_names_ |= removes_ && IsInternalBookmark(mark.value_or(name));
    }
}

void BookmarkSettler::CollectNames(ByteView block) {
    for (const BagItem& item : TextBlockReader(block).ParseFields().items) {
        const auto name = NamedBookmark(item);
        // What is kept is the mark to which the name leads, not the name itself, because Settle
        // will point the item there. Bookmark items give no name here, so a mark does not keep
        // itself.
        if (name) named_.insert(ToUpperAscii(marks_.MarkOf(*name).value_or(*name)));
    }
}

void BookmarkSettler::Settle(StoredBytes& block) {
    const TextBlockReader::Fields fields = TextBlockReader(block).ParseFields();
    // The number of the field that ends the block before changed, on which the numbers of this block depend.
    const bool renumbers = previous_.now != previous_.was;
    // Assumes for now that the last field keeps its number; this is corrected below if the block
    // is rewritten. If field 7 at the end of a block becomes 5, the next block is renumbered even
    // when nothing else in it changes.
    const Previous was_before = std::exchange(previous_, {fields.last_run, fields.last_run});
    if (!renumbers && !Changes(fields.items)) return;

    HostTextBlock parsed = TextBlockReader(block).Parse();
    std::vector<FieldId> unnamed;
    for (BagItem& item : parsed.bag) {
        if (const auto repointed = repoints_ ? RepointingOf(item) : std::nullopt) {
            // The new mark may differ in length from the old name, so the position is worked out
            // afresh for each item. The mark is a view into the bookmark tables, not into the data
            // being replaced.
            item.data.replace(repointed->offset, repointed->length, repointed->mark);
        }
        if (removes_ && IsUnnamedInternal(item)) unnamed.push_back(item.id);
    }
    if (!unnamed.empty()) RemoveMarks(parsed, unnamed);
    if (!unnamed.empty() || renumbers) RenumberFields(parsed, was_before.was, was_before.now);
    // Read after the renumbering, as the next block starts from this number. The block must have
    // at least one run.
    previous_.now = parsed.runs.back().bag_id;
    block = SerializeBlock(parsed);
}

// Works on the items alone, so that a block with nothing to change is neither parsed in full nor
// serialized.
bool BookmarkSettler::Changes(const std::vector<BagItem>& items) const {
    return std::ranges::any_of(items, [this](const BagItem& item) {
        return (repoints_ && RepointingOf(item)) || (removes_ && IsUnnamedInternal(item));
    });
}

std::optional<BookmarkSettler::Repointing> BookmarkSettler::RepointingOf(const BagItem& item) const {
    const auto name = FindNameInItem(item);
    if (!name) return std::nullopt;
    const auto mark = marks_.MarkOf(NameAt(item, *name));
    // Compared exactly, so a name that differs from its mark only in case is rewritten too.
    if (!mark || *mark == NameAt(item, *name)) return std::nullopt;
    return Repointing{name->offset, name->length, *mark};
}

// The upper-case form must match the one that CollectNames stores.
bool BookmarkSettler::IsUnnamedInternal(const BagItem& item) const {
    return item.kind == HostFieldKind::bookmark && IsInternalBookmark(item.Text()) &&
           !named_.contains(ToUpperAscii(item.Text()));
}

}  // namespace qn
