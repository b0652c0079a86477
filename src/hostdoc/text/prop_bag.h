#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hostdoc/records/block_records.h"

namespace qn {

// A story numbers its fields with more than the 16 bits of a block, which numbers those that it holds anew.
using FieldId = std::uint32_t;

// A host field, link or bookmark. The runs that belong to it carry its id.
struct BagItem {
    FieldId id = 0;
    HostFieldKind kind = HostFieldKind::none;
    std::int32_t parameter = 0;
    std::u16string data;  // as stored, with every terminator

    // An item whose data is one string.
    static BagItem WithText(FieldId id, HostFieldKind kind, std::u16string_view text);

    // The first string of the data.
    std::u16string_view Text() const;

    bool operator==(const BagItem&) const = default;
};

// The fields of one story. It has no order: a block lists the items that its runs carry, in the order of the runs.
class CPropBag {
public:
    // Of two items with one id the first is kept.
    void Set(BagItem item);
    void Remove(FieldId id);
    const BagItem* Find(FieldId id) const;

    // The id of the oldest bookmark of this name, whatever the case of A to Z; 0 when there is none.
    FieldId FindBookmark(std::u16string_view name);

private:
    std::vector<std::optional<BagItem>> items_;                           // by id: a story's ids are small and dense
    std::unordered_map<std::u16string, std::vector<FieldId>> bookmarks_;  // by upper-case name
    std::vector<FieldId> unindexed_;                                      // few documents ever look for a bookmark
};

}  // namespace qn
