#pragma once

#include <optional>

#include "base/bytes.h"
#include "hostdoc/text/text_block.h"

namespace qn {

// Reads blocks that lie end to end, trusting none of their bytes.
class TextBlockReader {
public:
    explicit TextBlockReader(ByteView bytes) : in_(bytes) {}

    // The next block. One without runs, paragraphs or their formats is ResultCode::badInput; other damage is
    // ResultCode::failure.
    HostTextBlock Parse();
    // The same, and as strict, but without the bag's items, which an outline does not keep.
    HostTextBlock ParseWithoutBag();

    // Only the fields of the next block, which the block's own sizes find: for blocks that have been checked. With a
    // kind, only the items of that kind.
    struct Fields {
        std::vector<BagItem> items;
        std::uint16_t first_run = 0;  // the field of the first run, and of the last
        std::uint16_t last_run = 0;
    };
    Fields ParseFields(std::optional<HostFieldKind> kind = std::nullopt);

    // The bytes after the blocks that were parsed.
    ByteView Rest() const { return in_.Rest(); }

private:
    HostTextBlock Read(bool keeps_bag);

    ByteReader in_;
};

// Zeroes what follows the two face names, and converts the 8-bit one where there is no other.
void CompleteFaces(FontRec& font);

}  // namespace qn
