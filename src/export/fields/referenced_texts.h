#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace qn {

struct BagItem;
struct HostTextBlock;

// What each reference to a bookmark's text showed when it was last updated. The host keeps a bookmark as a place, but
// a reader who updates a reference shows the text that the bookmark holds: so a bookmark takes in as much of the text
// that follows it as a reference to it showed, where that text begins with it.
class ReferencedTexts {
public:
    // A result that a block cuts counts as far as the block has it.
    void CollectFrom(const HostTextBlock& block);
    // Whether a block with these items adds anything.
    static bool MayCollectFrom(const std::vector<BagItem>& items);

    // How many of the first units of `text` the bookmark of that name holds: the longest that a reference to it showed
    // and with which `text` begins, or 0. A name is answered once, since a bookmark's name is unique.
    std::size_t TakeExtent(std::u16string_view name, std::u16string_view text);

private:
    TextMap<std::vector<std::u16string>> shown_;  // by upper-case name
};

}  // namespace qn
