/*
 * Gives each section range of a block a record number and steps through the ranges as the walk
 * advances. BeginBlock has to see the blocks in order, because the record count and the flag for
 * an unfinished last range carry over between calls.
 */
#include "export/body/section_cursor.h"

#include <algorithm>
#include <utility>

namespace qn {

void SectionCursor::BeginBlock(std::span<const SectionRange> ranges, std::span<const SectionRange> following) {
    // The range that went on takes its record again: after records 0 and 1, this block starts at
    // 1.
    if (last_range_goes_on_) --record_count_;
    ranges_.clear();
    for (const SectionRange& range : ranges) ranges_.push_back({.last = range.last, .record = record_count_++});
    current_ = 0;
    in_last_block_ = following.empty();
    last_range_goes_on_ = !ranges.empty() && !in_last_block_ && following.front().section == ranges.back().section;
}

void SectionCursor::ExtendSectionTo(std::size_t range, std::uint32_t position) {
    if (std::exchange(ranges_.at(range).last, position) == position) return;
    const auto next = ranges_.begin() + static_cast<std::ptrdiff_t>(range) + 1;
    // A section that goes on in the next block cannot be swallowed here.
    const auto end = last_range_goes_on_ && next != ranges_.end() ? ranges_.end() - 1 : ranges_.end();
    // With ends 10, 20 and 30, moving the first to 20 drops the second and keeps the third.
    ranges_.erase(next, std::find_if(next, end, [&](const Range& other) { return other.last > position; }));
}

std::size_t SectionCursor::CurrentRecord() const {
    // current_ stands one past the list once a block's last range has been left.
    return ranges_.empty() ? 0 : ranges_[std::min(current_, ranges_.size() - 1)].record;
}

std::optional<std::size_t> SectionCursor::LeaveSectionsUpTo(std::uint32_t position) {
    // A last range that goes on is left in the block where it ends.
    const std::size_t staying = in_last_block_ || last_range_goes_on_ ? 1 : 0;
    const std::size_t first = current_;
    while (current_ + staying < ranges_.size() && ranges_[current_].last <= position) ++current_;
    if (current_ == first) return std::nullopt;
    return ranges_[first].record;
}

}  // namespace qn
