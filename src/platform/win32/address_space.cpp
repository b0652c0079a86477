#include "platform/address_space.h"

#include <windows.h>

#include <cstdint>

namespace qn::platform {
namespace {

constexpr DWORD kUnreadable = PAGE_NOACCESS | PAGE_EXECUTE | PAGE_GUARD;
constexpr DWORD kUnwritable = kUnreadable | PAGE_READONLY | PAGE_EXECUTE_READ;

// The bytes from the address to the end of its region; 0 unless that is committed and has none of these protections.
std::size_t UsableBytesAt(std::uintptr_t address, DWORD refused) {
    MEMORY_BASIC_INFORMATION region{};
    if (address == 0 || VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) == 0) return 0;
    if (region.State != MEM_COMMIT || (region.Protect & refused) != 0) return 0;
    return reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize - address;
}

bool IsBadRange(const void* start, std::size_t size, DWORD refused) {
    for (std::size_t checked = 0; checked < size;) {
        const std::size_t usable = UsableBytesAt(reinterpret_cast<std::uintptr_t>(start) + checked, refused);
        if (usable == 0) return true;
        checked += usable;
    }
    return false;
}

}  // namespace

bool IsBadReadRange(const void* start, std::size_t size) {
    return IsBadRange(start, size, kUnreadable);
}

bool IsBadWriteRange(const void* start, std::size_t size) {
    return IsBadRange(start, size, kUnwritable);
}

std::size_t ReadableBytesAt(const void* start) {
    return UsableBytesAt(reinterpret_cast<std::uintptr_t>(start), kUnreadable);
}

}  // namespace qn::platform
