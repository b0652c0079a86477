/*
 * Maps the pages as one block without access, then opens them singly through Protect.
 */
#include "support/pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

namespace qn::test {

bool HasMemoryMap() {
    return access("/proc/self/maps", R_OK) == 0;
}

std::uint8_t* Pages::Map(std::size_t size) {
    void* const start = mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::runtime_error("cannot map pages");
    return static_cast<std::uint8_t*>(start);
}

Pages::~Pages() {
    munmap(start_, size_);
}

std::size_t Pages::PageSize() {
    return sysconf(_SC_PAGESIZE);
}

void Pages::Protect(std::size_t page, Access access) const {
    // Indexed by Access, so the order must follow that enum.
    constexpr int kProtections[] = {PROT_NONE, PROT_READ, PROT_READ | PROT_WRITE};
    mprotect(Start(page), PageSize(), kProtections[access]);
}

}  // namespace qn::test
