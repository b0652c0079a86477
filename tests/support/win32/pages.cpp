/*
 * Reserves whole pages of memory whose access can be set one by one, so that a touch outside the
 * permitted pages faults at once.
 */
#include "support/pages.h"

#include <windows.h>

#include <stdexcept>

namespace qn::test {

bool HasMemoryMap() {
    return true;
}

std::uint8_t* Pages::Map(std::size_t size) {
    void* const start = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
    if (start == nullptr) throw std::runtime_error("cannot map pages");
    return static_cast<std::uint8_t*>(start);
}

Pages::~Pages() {
    // MEM_RELEASE requires a size of 0 and the address that VirtualAlloc returned.
    VirtualFree(start_, 0, MEM_RELEASE);
}

std::size_t Pages::PageSize() {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system.dwPageSize;
}

void Pages::Protect(std::size_t page, Access access) const {
    // The Access value is the index, so the order here must follow its enumerators.
    constexpr DWORD kProtections[] = {PAGE_NOACCESS, PAGE_READONLY, PAGE_READWRITE};
    DWORD before = 0;
    VirtualProtect(Start(page), PageSize(), kProtections[access], &before);
}

}  // namespace qn::test
