#pragma once

#include <cstdint>
#include <optional>

namespace qn::platform {

// The desktop's colour for a system colour index, as 0x00BBGGRR. ColorOf() in base/color.h goes by name.
std::optional<std::uint32_t> SystemColor(std::uint32_t index);

}  // namespace qn::platform
