#include "import/properties/para_format.h"

#include <algorithm>
#include <utility>

namespace qn {
namespace {

// All but the flags, in a format or in other recorded properties.
template <class Target>
void OverlayValues(Target& target, const ParagraphProperties& over) {
    Overlay(target.num_id, over.num_id);
    Overlay(target.list_level, over.list_level);
    target.borders.Merge(over.borders);
    Overlay(target.shading, over.shading);
    for (const TabStop stop : over.tabs.Stops()) target.tabs.AddTabStop(stop);
    Overlay(target.space_before, over.space_before);
    Overlay(target.space_after, over.space_after);
    Overlay(target.line_spacing, over.line_spacing);
    Overlay(target.line_rule, over.line_rule);
    Overlay(target.start_indent, over.start_indent);
    Overlay(target.end_indent, over.end_indent);
    Overlay(target.hanging_indent, over.hanging_indent);
    Overlay(target.first_line_indent, over.first_line_indent);
    Overlay(target.justification, over.justification);
}

}  // namespace

void TabStops::AddTabStop(TabStop stop) {
    const auto end = stops_.begin() + count_;
    const auto place = std::ranges::lower_bound(stops_.begin(), end, stop.position, {}, &TabStop::position);
    const bool taken = place != end && place->position == stop.position;

    if (stop.kind == ST_TabJc::clear) {
        if (!taken) return;
        std::shift_left(place, end, 1);
        --count_;
    } else if (taken) {
        // A list tab marks where the tab after a number goes; a stop that stands there already serves the number
        // too, and a list level is laid over a style whose stop it would otherwise take away.
        if (stop.kind != ST_TabJc::num) *place = stop;
    } else if (place != stops_.end()) {
        if (count_ < kCapacity) ++count_;
        std::shift_right(place, stops_.begin() + count_, 1);
        *place = stop;
    }
}

void TabChanges::AddTabStop(TabStop stop) {
    // Enough to clear a full row of stops and set another.
    constexpr std::size_t kCapacity = 2 * TabStops::kCapacity;

    const auto place = std::ranges::lower_bound(stops_, stop.position, {}, &TabStop::position);
    if (place != stops_.end() && place->position == stop.position) {
        *place = stop;
        return;
    }
    stops_.insert(place, stop);
    if (stops_.size() > kCapacity) stops_.pop_back();
}

void CParaFormat::ApplyParagraphPropertyTokens(const ParagraphProperties& properties) {
    OverlayValues(*this, properties);
    flags = properties.flags.Applied(flags);
}

void ParagraphProperties::MergeBase(const ParagraphProperties& base) {
    ParagraphProperties merged = base;
    OverlayValues(merged, *this);
    merged.flags.Append(flags);
    *this = std::move(merged);
}

}  // namespace qn
