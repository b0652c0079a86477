#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace qn::test {

// False where the system hides the map of the process's memory from it (/proc on Linux), as a sandbox may.
bool HasMemoryMap();

// Adjacent pages of zero bytes with the given kinds of access, for pointers that the filter must refuse.
class Pages {
public:
    enum Access { none, readOnly, writable };

    explicit Pages(std::initializer_list<Access> pages) : size_(pages.size() * PageSize()), start_(Map(size_)) {
        std::size_t page = 0;
        for (const Access access : pages) Protect(page++, access);
    }
    Pages(std::size_t count, Access access) : size_(count * PageSize()), start_(Map(size_)) {
        for (std::size_t page = 0; page < count; ++page) Protect(page, access);
    }
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;
    ~Pages();

    static std::size_t PageSize();

    std::uint8_t* Start(std::size_t page) const { return start_ + page * PageSize(); }
    void Protect(std::size_t page, Access access) const;

private:
    static std::uint8_t* Map(std::size_t size);

    std::size_t size_ = 0;
    std::uint8_t* start_ = nullptr;
};

}  // namespace qn::test
