#pragma once

#include <cstdint>
#include <span>

#include "hostdoc/records/format_records.h"
#include "import/properties/para_format.h"

namespace qn {

// What the host's tab stops of a paragraph depend on, beside its own stops. Lengths are in twips.
struct TabContext {
    static constexpr std::int32_t kNoLimit = HostTab::kUnusedPosition;

    std::int32_t left_indent = 0;
    std::int32_t first_line_indent = 0;
    std::int32_t default_interval = 0;
    std::int32_t right_margin = 0;  // where a right tab is tied to the margin; 0 for nowhere
    std::int32_t limit = kNoLimit;  // the first stop from here on is pulled back into the line
    bool right_to_left = false;
    bool numbered = false;
    bool in_table = false;
    bool tab_at_hanging_indent = false;
    bool own_stops_only = false;
};

// The host has no implicit stops, so the row also spells out the one at a hanging indent and the default ones.
HostTabRow BuildHostTabRow(std::span<const TabStop> stops, const TabContext& context);

}  // namespace qn
