/*
 * Fills two rows with the same positions, one of left stops and one of right stops.
 */
#include "hostdoc/default_tabs.h"

namespace qn {

DefaultTabs BuildDefaultTabs(std::int32_t interval) {
    DefaultTabs tabs{.interval = interval};
    std::int64_t position = interval;
    // An interval of 0 or less fails this test at once, so both rows stay as initialised.
    for (std::size_t i = 0; i < kHostTabCount && position > 0 && position < HostTab::kUnusedPosition; ++i) {
        tabs.left_row[i] = {HostTabKind::left, static_cast<std::uint16_t>(position)};
        tabs.right_row[i] = {HostTabKind::right, static_cast<std::uint16_t>(position)};
        position += interval;
    }
    return tabs;
}

}  // namespace qn
