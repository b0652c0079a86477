/*
 * Keeps a story's fields in a vector indexed by id, with their nonzero states in a map beside it.
 * Bookmark names are indexed late: Set only queues the id, and FindBookmark files the queue under
 * upper-case names before it searches. Remove can therefore meet a bookmark that is filed or still
 * queued.
 */
#include "hostdoc/text/prop_bag.h"

#include <utility>

#include "base/text.h"
#include "hostdoc/text/string_table.h"

namespace qn {
namespace {

bool IsNamedBookmark(const BagItem& item) {
    return item.kind == HostFieldKind::bookmark && !item.Text().empty();
}

}  // namespace

BagItem BagItem::WithText(FieldId id, HostFieldKind kind, std::u16string_view text) {
    BagItem item{.id = id, .kind = kind};
    item.data.reserve(text.size() + 1);
    item.data.append(text).push_back(u'\0');
    return item;
}

std::u16string_view BagItem::Text() const {
    return UpToTerminator(data);
}

void CPropBag::Set(BagItem item, std::uint8_t state) {
    const FieldId id = item.id;
    if (id == 0) return;
    if (id >= items_.size()) items_.resize(std::size_t{id} + 1);
    if (items_[id].id != 0) return;
    // Has to come before the move below, which takes the text that this test reads.
    if (IsNamedBookmark(item)) unindexed_.push_back(id);
    items_[id] = std::move(item);
    if (state != 0) states_.emplace(id, state);
}

void CPropBag::Remove(FieldId id) {
    const BagItem* item = Find(id);
    if (item == nullptr) return;
    // For a bookmark still queued this erases nothing; its id stays in the queue, and FindBookmark
    // skips it while its place is free.
    if (IsNamedBookmark(*item)) std::erase(bookmarks_[ToUpperAscii(item->Text())], id);
    items_[id] = {};
    states_.erase(id);
}

const BagItem* CPropBag::Find(FieldId id) const {
    return id < items_.size() && items_[id].id != 0 ? &items_[id] : nullptr;
}

RunField CPropBag::FieldOf(FieldId id) const {
    const BagItem* item = Find(id);
    if (item == nullptr) return {};
    if (states_.empty()) return {id, item->kind};
    const auto state = states_.find(id);
    return {id, item->kind, state != states_.end() ? state->second : std::uint8_t{0}};
}

FieldId CPropBag::FindBookmark(std::u16string_view name) {
    for (const FieldId id : std::exchange(unindexed_, {})) {
        const BagItem* item = Find(id);
        if (item != nullptr && IsNamedBookmark(*item)) bookmarks_[ToUpperAscii(item->Text())].push_back(id);
    }
    const auto found = bookmarks_.find(ToUpperAscii(name));
    // Remove can leave an empty list under a name, so finding the key is not enough.
    return found == bookmarks_.end() || found->second.empty() ? 0 : found->second.front();
}

}  // namespace qn
