#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hostdoc/records/block_records.h"

namespace qn {

// Follows the sections of the main text from block to block. It has its own copy of the block's ranges, because a
// section break that falls inside a table has to move. Records are the ExportSectionRecords, counted from 0.
class SectionCursor {
public:
    struct Range {
        std::uint32_t last = 0;  // the position at which the section ends
        std::size_t record = 0;
    };

    // `following` are the ranges of the next block, or none in the last block.
    void BeginBlock(std::span<const SectionRange> ranges, std::span<const SectionRange> following);

    // The ranges of the current block. ExtendSectionTo may shorten the list.
    std::span<const Range> Ranges() const { return ranges_; }

    // Moves the end of a range. The sections after it that would then end before they begin are swallowed.
    void ExtendSectionTo(std::size_t range, std::uint32_t position);

    // The record of the section that the walk is in; after the walk, that of the document's last section.
    std::size_t CurrentRecord() const;

    // Leaves the sections that end at or before the position, and answers the record of the first. The last section
    // of the document is never left.
    std::optional<std::size_t> LeaveSectionsUpTo(std::uint32_t position);

private:
    std::vector<Range> ranges_;
    std::size_t current_ = 0;
    std::size_t record_count_ = 0;
    bool last_range_goes_on_ = false;
    bool in_last_block_ = false;
};

}  // namespace qn
