#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "hostdoc/records/format_records.h"

namespace qn {

// Follows the count that the host will keep: one for each level and kind, whatever list a paragraph belongs to, and
// one apart for outline items, which a paragraph of the other sort neither continues nor interrupts.
class HostSequences {
public:
    // `format.start` is the paragraph's own number. When the host will arrive at it by counting on, the format is made
    // to continue the sequence, with the sequence's first number; otherwise it is made to restart.
    void Join(std::int32_t list, std::size_t ilvl, ListFormatRecord& format);

private:
    struct Sequence {
        std::optional<std::int32_t> list;
        std::uint16_t first_number = 0;
        std::uint16_t last_number = 0;  // 0 after a paragraph of a higher level
    };

    using Levels = std::array<std::array<Sequence, kHostListKindCount>, kListLevelCount>;

    Levels plain_{};
    Levels outline_{};
};

}  // namespace qn
