#include "platform/system_colors.h"

#include <windows.h>

namespace qn::platform {

std::optional<std::uint32_t> SystemColor(std::uint32_t index) {
    // GetSysColor answers black for an index that it does not know; only the brush tells the two apart.
    if (GetSysColorBrush(static_cast<int>(index)) == nullptr) return std::nullopt;
    return GetSysColor(static_cast<int>(index));
}

}  // namespace qn::platform
