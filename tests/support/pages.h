#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace qn::test {

// Adjacent pages of zero bytes with the given kinds of access, for pointers that the filter must refuse.
class Pages {
public:
    enum Access { none = PROT_NONE, readOnly = PROT_READ, writable = PROT_READ | PROT_WRITE };

    explicit Pages(std::initializer_list<Access> pages) : size_(pages.size() * PageSize()) {
        void* const start = mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED) throw std::runtime_error("cannot map pages");
        start_ = static_cast<std::uint8_t*>(start);
        std::size_t page = 0;
        for (const Access access : pages) Protect(page++, access);
    }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;
    ~Pages() { munmap(start_, size_); }

    static std::size_t PageSize() { return sysconf(_SC_PAGESIZE); }

    std::uint8_t* Start(std::size_t page) const { return start_ + page * PageSize(); }
    void Protect(std::size_t page, Access access) const { mprotect(Start(page), PageSize(), access); }

private:
    std::size_t size_ = 0;
    std::uint8_t* start_ = nullptr;
};

}  // namespace qn::test
