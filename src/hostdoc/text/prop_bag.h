#pragma once

#include <cstdint>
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

// The host field that encloses a run, as the run's record names it.
struct RunField {
    FieldId id = 0;  // of its BagItem, 0 for none
    HostFieldKind kind = HostFieldKind::none;
    std::uint8_t state = 0;

    bool operator==(const RunField&) const = default;
};

// The fields of one story. It has no order: a block lists the items that its runs carry, in the order of the runs.
// A story has a run for each change of format, so a run names its field by id alone, and the bag keeps the rest.
class CPropBag {
public:
    // Of two items with one id the first is kept. Ids begin at 1. `state` is the one that each run of the field shows.
    void Set(BagItem item, std::uint8_t state = 0);
    void Remove(FieldId id);
    const BagItem* Find(FieldId id) const;
    // The field that the runs of this id belong to; none where the bag holds no item of it.
    RunField FieldOf(FieldId id) const;

    // The id of the oldest bookmark of this name, whatever the case of A to Z; 0 when there is none.
    FieldId FindBookmark(std::u16string_view name);

private:
    std::vector<BagItem> items_;  // by id, as a story's ids are small and dense; a free place has id 0
    std::unordered_map<FieldId, std::uint8_t> states_;                    // of the few fields whose runs show a state
    std::unordered_map<std::u16string, std::vector<FieldId>> bookmarks_;  // by upper-case name
    std::vector<FieldId> unindexed_;                                      // few documents ever look for a bookmark
};

}  // namespace qn
