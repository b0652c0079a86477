#include <cstdint>
#include <cstring>

#include "platform/address_space.h"

namespace qn::platform {
namespace {

// No system pages memory more finely, so a step to the next multiple stays in one page. Steps of a page, rather than of
// a region, keep the check short where a region cannot be known.
constexpr std::size_t kSmallestPage = 4096;

}  // namespace

std::optional<std::u16string> ReadHostString(const char16_t* text) {
    if (text == nullptr) return std::nullopt;
    const auto* const bytes = reinterpret_cast<const std::byte*>(text);
    std::u16string copy;
    std::size_t readable = 0;
    for (std::size_t offset = 0;; offset += sizeof(char16_t)) {
        while (readable < offset + sizeof(char16_t)) {
            const std::size_t step = kSmallestPage - reinterpret_cast<std::uintptr_t>(bytes + readable) % kSmallestPage;
            if (IsBadReadRange(bytes + readable, step)) return std::nullopt;
            readable += step;
        }
        char16_t unit = 0;
        std::memcpy(&unit, bytes + offset, sizeof unit);  // the host's pointer need not be aligned
        if (unit == 0) return copy;
        copy += unit;
    }
}

}  // namespace qn::platform
