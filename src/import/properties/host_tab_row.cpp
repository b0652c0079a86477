#include "import/properties/host_tab_row.h"

#include <algorithm>
#include <cstdlib>

#include "base/numeric.h"

namespace qn {
namespace {

constexpr std::int32_t kMarginTolerance = 4;

class HostTabRowBuilder {
public:
    explicit HostTabRowBuilder(const TabContext& context) : context_(context) {}

    HostTabRow Build(std::span<const TabStop> stops) {
        AddOwnStops(stops);
        if (context_.own_stops_only) return row_;

        if (context_.tab_at_hanging_indent && (count_ != 1 || !AlignsCellOnDecimal())) AddHangingIndentStop();
        if (const auto margin_stop = FindMarginStop(); margin_stop != row_.end()) {
            margin_stop->position = 0;
            std::fill(margin_stop + 1, row_.end(), HostTab{});
        } else if (!AlignsCellOnDecimal()) {
            AddDefaultStops();
        }
        return row_;
    }

private:
    // A right stop that the row adds by itself is tied to the margin as one read from the paragraph would be.
    HostTabKind LeadingKindAt(std::int32_t position) {
        return context_.right_to_left ? RightKindAt(position) : HostTabKind::left;
    }

    // The text of a cell lines up on a first decimal stop without any tab character.
    bool AlignsCellOnDecimal() const { return context_.in_table && row_.front().kind == HostTabKind::decimal; }

    HostTabRow::iterator FindMarginStop() { return std::ranges::find(row_, HostTabKind::rightMargin, &HostTab::kind); }

    void AddOwnStops(std::span<const TabStop> stops) {
        std::int32_t limit = context_.limit;
        for (const TabStop stop : stops) {
            if (count_ == row_.size()) break;
            if (context_.numbered && stop.position < context_.left_indent) continue;
            if (IsNumberStop(stop)) continue;

            // A stop already where the pull would put it ends the pull too, so that a row read back stays the same.
            std::int32_t position = stop.position;
            if (position >= limit - 1 && position > context_.left_indent) {
                position = limit - 1;
                limit = TabContext::kNoLimit;
            }
            row_[count_] = {KindOf(stop.kind, position), Saturate<std::uint16_t>(position)};
            ++count_;
        }
    }

    // The tab after a list number goes to the indent, where the host has a stop of its own; a list level written
    // out spells it as a stop there, which a style would otherwise take on.
    bool IsNumberStop(const TabStop& stop) const {
        return stop.kind == ST_TabJc::num && stop.position == context_.left_indent;
    }

    HostTabKind KindOf(ST_TabJc kind, std::int32_t position) {
        switch (kind) {
        case ST_TabJc::center: return HostTabKind::center;
        case ST_TabJc::decimal: return HostTabKind::decimal;
        case ST_TabJc::end:
        case ST_TabJc::right: return context_.right_to_left && !seen_start_ ? HostTabKind::left : RightKindAt(position);
        default:
            if (!IsAtIndent(position)) seen_start_ = true;
            return context_.right_to_left ? RightKindAt(position) : HostTabKind::left;
        }
    }

    // Right to left, an end stop is a left one only while no start stop stands before it. A start stop at the indent
    // is where the host puts one of its own, which turns no end stop: a row read back keeps its kinds.
    bool IsAtIndent(std::int32_t position) const {
        return context_.left_indent > 0 && position == context_.left_indent;
    }

    HostTabKind RightKindAt(std::int32_t position) {
        const bool at_margin =
            context_.right_margin > 0 && std::abs(position - context_.right_margin) <= kMarginTolerance;
        return at_margin && FindMarginStop() == row_.end() ? HostTabKind::rightMargin : HostTabKind::right;
    }

    void AddHangingIndentStop() {
        const std::int32_t indent = context_.left_indent;
        if (indent <= 0) return;
        // The unused entries lie beyond every indent but the largest, which gets no stop.
        const auto place = std::ranges::find_if(row_, [indent](const HostTab& tab) { return tab.position >= indent; });
        if (place == row_.end() || place->position == indent) return;
        std::shift_right(place, row_.end(), 1);
        *place = {LeadingKindAt(indent), static_cast<std::uint16_t>(indent)};
        count_ = std::min(count_ + 1, row_.size());
    }

    void AddDefaultStops() {
        const std::int64_t interval = context_.default_interval;
        if (interval <= 0) return;
        for (std::int64_t position = (DefaultStopsFollow() / interval + 1) * interval;
             count_ < row_.size() && position < HostTab::kUnusedPosition; position += interval) {
            const HostTabKind kind = LeadingKindAt(static_cast<std::int32_t>(position));
            if (kind == HostTabKind::rightMargin) {
                row_[count_] = {kind, 0};
                return;
            }
            row_[count_++] = {kind, static_cast<std::uint16_t>(position)};
        }
    }

    // The default stops are the multiples of the interval beyond this position.
    std::int32_t DefaultStopsFollow() const {
        if (count_ > 0) return row_[count_ - 1].position + kMinimumDefaultTabGap;
        const bool hangs = context_.first_line_indent < -kMinimumDefaultTabGap && !context_.numbered;
        return hangs ? context_.left_indent + context_.first_line_indent + kMinimumDefaultTabGap : 0;
    }

    const TabContext& context_;
    HostTabRow row_{};
    std::size_t count_ = 0;
    bool seen_start_ = false;
};

}  // namespace

HostTabRow BuildHostTabRow(std::span<const TabStop> stops, const TabContext& context) {
    return HostTabRowBuilder(context).Build(stops);
}

}  // namespace qn
