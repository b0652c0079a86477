#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hostdoc/records/block_records.h"

namespace qn {

// A host field, link or bookmark. The runs that belong to it carry its id.
struct BagItem {
    std::uint16_t id = 0;
    HostFieldKind kind = HostFieldKind::none;
    std::int32_t parameter = 0;
    std::u16string data;  // as stored, with every terminator

    // An item whose data is one string.
    static BagItem WithText(std::uint16_t id, HostFieldKind kind, std::u16string_view text);

    // The first string of the data.
    std::u16string_view Text() const;

    bool operator==(const BagItem&) const = default;
};

// The fields of one story. It has no order: a block lists the items that its runs carry, in the order of the runs.
class CPropBag {
public:
    // Of two items with one id the first is kept.
    void Set(BagItem item);
    void Remove(std::uint16_t id);
    const BagItem* Find(std::uint16_t id) const;

    // The id of the oldest bookmark of this name, whatever the case of A to Z; 0 when there is none.
    std::uint16_t FindBookmark(std::u16string_view name);

private:
    std::vector<std::optional<BagItem>> items_;  // by id: a story's ids are small and dense
    std::unordered_map<std::u16string, std::vector<std::uint16_t>> bookmarks_;  // by upper-case name
    std::vector<std::uint16_t> unindexed_;  // few documents ever look for a bookmark
};

}  // namespace qn
