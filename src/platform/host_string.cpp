#include <cstring>

#include "platform/address_space.h"

namespace qn::platform {

std::optional<std::u16string> ReadHostString(const char16_t* text) {
    const auto* const bytes = reinterpret_cast<const std::byte*>(text);
    std::u16string copy;
    std::size_t readable = 0;
    for (std::size_t offset = 0;; offset += sizeof(char16_t)) {
        while (readable < offset + sizeof(char16_t)) {
            const std::size_t more = ReadableBytesAt(bytes + readable);
            if (more == 0) return std::nullopt;
            readable += more;
        }
        char16_t unit = 0;
        std::memcpy(&unit, bytes + offset, sizeof unit);  // the host's pointer need not be aligned
        if (unit == 0) return copy;
        copy += unit;
    }
}

}  // namespace qn::platform
