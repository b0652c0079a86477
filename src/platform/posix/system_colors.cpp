#include "platform/system_colors.h"

#include <iterator>

namespace qn::platform {

// A fixed light scheme, so that a conversion does not depend on the machine.
std::optional<std::uint32_t> SystemColor(std::uint32_t index) {
    static constexpr std::optional<std::uint32_t> kColors[] = {
        0xC8C8C8,      // scroll bar
        0x000000,      // desktop
        0xD1B499,      // active caption
        0xDBCDBF,      // inactive caption
        0xF0F0F0,      // menu
        0xFFFFFF,      // window
        0x646464,      // window frame
        0x000000,      // menu text
        0x000000,      // window text
        0x000000,      // caption text
        0xB4B4B4,      // active border
        0xFCF7F4,      // inactive border
        0xABABAB,      // application workspace
        0xD77800,      // selection
        0xFFFFFF,      // selected text
        0xF0F0F0,      // button face
        0xA0A0A0,      // button shadow
        0x6D6D6D,      // disabled text
        0x000000,      // button text
        0x000000,      // inactive caption text
        0xFFFFFF,      // button highlight
        0x696969,      // dark 3D shadow
        0xE3E3E3,      // light 3D edge
        0x000000,      // tool tip text
        0xE1FFFF,      // tool tip
        std::nullopt,  // not assigned
        0xCC6600,      // hot item
        0xEAD1B9,      // active caption gradient
        0xF2E4D7,      // inactive caption gradient
        0xD77800,      // menu selection
        0xF0F0F0,      // menu bar
    };
    return index < std::size(kColors) ? kColors[index] : std::nullopt;
}

}  // namespace qn::platform
