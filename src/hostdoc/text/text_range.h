#pragma once

#include <cstdint>
#include <vector>

namespace qn {

// The positions first to last of a story. It is empty when last is below first.
struct TextRange {
    std::int32_t first = 0;
    std::int32_t last = 0;

    std::int32_t Length() const { return last - first + 1; }
};

// A set of positions, as ascending ranges that neither overlap nor touch.
class RangeSet {
public:
    // The ranges may be in any order, overlap or be empty.
    explicit RangeSet(std::vector<TextRange> ranges);

    const std::vector<TextRange>& Ranges() const { return ranges_; }
    bool Empty() const { return ranges_.empty(); }
    bool Contains(std::int32_t position) const;

    // Where a position comes to lie when the set is removed from the text. A removed one gives way to the next that is
    // kept.
    std::int32_t AfterRemoval(std::int32_t position) const;

private:
    std::size_t FirstReaching(std::int32_t position) const;

    std::vector<TextRange> ranges_;
    std::vector<std::int32_t> positions_before_;  // for each range, and last for the whole set
};

}  // namespace qn
