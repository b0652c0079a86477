/*
 * Turns loose ranges into a sorted, merged set and uses binary search to place positions against
 * it.
 */
#include "hostdoc/text/text_range.h"

#include <algorithm>

namespace qn {

RangeSet::RangeSet(std::vector<TextRange> ranges) {
    std::ranges::sort(ranges, {}, &TextRange::first);
    for (const TextRange& range : ranges) {
        if (range.last < range.first) continue;
        // Touching ranges merge too: 1-3 and 4-6 become 1-6.
        if (!ranges_.empty() && range.first - 1 <= ranges_.back().last) {
            ranges_.back().last = std::max(ranges_.back().last, range.last);
        } else {
            ranges_.push_back(range);
        }
    }
    // Running totals of removed positions: the ranges 3-4 and 7-8 give 0, 2, 4.
    positions_before_.push_back(0);
    for (const TextRange& range : ranges_) positions_before_.push_back(positions_before_.back() + range.Length());
}

bool RangeSet::Contains(std::int32_t position) const {
    const std::size_t index = FirstReaching(position);
    return index < ranges_.size() && ranges_[index].first <= position;
}

std::int32_t RangeSet::AfterRemoval(std::int32_t position) const {
    const std::size_t index = FirstReaching(position);
    // With those ranges, 8 is drawn back to 7 and becomes 5; 9 lies past both and becomes 9 - 4,
    // also 5.
    if (index < ranges_.size()) position = std::min(position, ranges_[index].first);
    return position - positions_before_[index];
}

std::size_t RangeSet::FirstReaching(std::int32_t position) const {
    return std::ranges::lower_bound(ranges_, position, {}, &TextRange::last) - ranges_.begin();
}

}  // namespace qn
