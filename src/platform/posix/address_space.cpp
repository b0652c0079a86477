#include "platform/address_space.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace qn::platform {
namespace {

struct Region {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool readable = false;
    bool writable = false;
};

// One reading of the process's memory map, which lists its regions in ascending order. It allocates nothing: short
// memory must not make a good pointer look bad.
class MemoryMap {
public:
    MemoryMap() = default;
    MemoryMap(const MemoryMap&) = delete;
    MemoryMap& operator=(const MemoryMap&) = delete;
    ~MemoryMap() {
        if (file_ >= 0) close(file_);
    }

    // False where /proc is hidden, as in a sandbox or a container.
    bool IsOpen() const { return file_ >= 0; }

    // The region that holds the address. Addresses must be asked for in ascending order.
    std::optional<Region> RegionAt(std::uintptr_t address) {
        std::optional<Region> region;
        do {
            region = ReadRegion();
        } while (region && region->end <= address);
        return region && region->begin <= address ? region : std::nullopt;
    }

private:
    // A line starts like "7f3a2c000000-7f3a2c021000 rw-p".
    std::optional<Region> ReadRegion() {
        std::array<char, 40> start{};
        for (std::size_t length = 0; FillBuffer();) {
            const std::size_t end = unread_.find('\n');
            length += unread_.copy(&start[length], std::min(end, start.size() - 1 - length));
            unread_.remove_prefix(end != unread_.npos ? end + 1 : unread_.size());
            if (end != unread_.npos) break;
        }
        Region region;
        char read = 0;
        char write = 0;
        if (std::sscanf(start.data(), "%" SCNxPTR "-%" SCNxPTR " %c%c", &region.begin, &region.end, &read, &write) !=
            4) {
            return std::nullopt;
        }
        region.readable = read == 'r';
        region.writable = write == 'w';
        return region;
    }

    // False at the end of the map.
    bool FillBuffer() {
        while (unread_.empty()) {
            const ssize_t count = read(file_, buffer_.data(), buffer_.size());
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            unread_ = {buffer_.data(), static_cast<std::size_t>(count)};
        }
        return true;
    }

    int file_ = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    std::array<char, 4096> buffer_{};
    std::string_view unread_;
};

// Where there is no memory map, the kernel copies a byte of each page into a pipe: the copy fails with EFAULT, and
// does nothing else, where a page cannot be read. It allocates nothing either. The byte is the first of the range on
// its first page, so that a checker of the process's own reads sees none outside the range.
class ReadProbe {
public:
    ReadProbe() {
        if (pipe2(ends_.data(), O_CLOEXEC | O_NONBLOCK) != 0) ends_ = {-1, -1};
    }
    ReadProbe(const ReadProbe&) = delete;
    ReadProbe& operator=(const ReadProbe&) = delete;
    ~ReadProbe() {
        for (const int end : ends_) {
            if (end >= 0) close(end);
        }
    }

    // How many of `count` pages from the page that holds `address` on can be read before one that cannot; 0 when the
    // pipe could not be made, as nothing is known then.
    std::size_t ReadablePages(std::uintptr_t address, std::size_t count) {
        const std::size_t page = PageSize();
        const std::uintptr_t first = address - address % page;
        count = std::min(count, (UINTPTR_MAX - first) / page + 1);
        std::array<iovec, kPagesPerCopy> pages{};
        for (std::size_t done = 0; done < count;) {
            const std::size_t batch = std::min(kPagesPerCopy, count - done);
            for (std::size_t i = 0; i < batch; ++i) {
                const std::size_t index = done + i;
                pages[i] = {reinterpret_cast<void*>(index == 0 ? address : first + index * page), 1};
            }
            if (!Copies(pages.data(), batch)) {
                // The pipe does not tell how far a failed copy got.
                for (std::size_t i = 0; i < batch; ++i) {
                    if (!Copies(&pages[i], 1)) return done + i;
                }
            }
            done += batch;
        }
        return count;
    }

    static std::size_t PageSize() {
        static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        return size;
    }

private:
    static constexpr std::size_t kPagesPerCopy = 256;

    bool Copies(const iovec* pages, std::size_t count) {
        if (ends_[1] < 0) return false;
        ssize_t copied = 0;
        do {
            copied = writev(ends_[1], pages, static_cast<int>(count));
        } while (copied < 0 && errno == EINTR);
        std::array<std::uint8_t, kPagesPerCopy> sink{};
        for (ssize_t drained = 0; drained < copied;) {
            const ssize_t count_read = read(ends_[0], sink.data(), static_cast<std::size_t>(copied - drained));
            if (count_read > 0) {
                drained += count_read;
            } else if (count_read == 0 || errno != EINTR) {
                return false;
            }
        }
        return copied == static_cast<ssize_t>(count);
    }

    std::array<int, 2> ends_{-1, -1};
};

// Asks the kernel to make the pages ready for writing as a first write would, without writing: that fails where they
// may not be written. Copy-on-write pages are copied then, as the write that follows a check would have them. A kernel
// too old to know the request cannot tell, and then the pages count as writable.
bool IsWritableWithoutMap(std::uintptr_t first, std::size_t size) {
    const auto populate = [](std::uintptr_t start, std::size_t length) {
        int result = 0;
        do {
            result = madvise(reinterpret_cast<void*>(start), length, MADV_POPULATE_WRITE);
        } while (result != 0 && errno == EINTR);
        return result == 0 ? 0 : errno;
    };
    const int refusal = populate(first, size);
    if (refusal != EINVAL) return refusal == 0;
    static std::uint8_t writable = 0;
    const auto own_page = reinterpret_cast<std::uintptr_t>(&writable) & ~(ReadProbe::PageSize() - 1);
    return populate(own_page, ReadProbe::PageSize()) == EINVAL;
}

bool IsBadRangeWithoutMap(std::uintptr_t address, std::size_t size, bool for_writing) {
    const std::size_t page = ReadProbe::PageSize();
    const std::uintptr_t first = address - address % page;
    const std::size_t pages = (address + size - 1 - first) / page + 1;
    if (ReadProbe().ReadablePages(address, pages) != pages) return true;
    return for_writing && !IsWritableWithoutMap(first, pages * page);
}

bool IsBadRange(const void* start, std::size_t size, bool for_writing) {
    if (size == 0) return false;
    auto address = reinterpret_cast<std::uintptr_t>(start);
    if (start == nullptr || size > UINTPTR_MAX - address) return true;
    MemoryMap map;
    if (!map.IsOpen()) return IsBadRangeWithoutMap(address, size, for_writing);
    for (const std::uintptr_t end = address + size; address < end;) {
        const auto region = map.RegionAt(address);
        if (!region || !region->readable || (for_writing && !region->writable)) return true;
        address = region->end;
    }
    return false;
}

// Without a memory map, a region is the run of readable pages; it is not followed further than an archive can reach.
std::size_t ReadableBytesWithoutMap(std::uintptr_t address) {
    constexpr std::uint64_t kFarthest = std::uint64_t{1} << 32;
    const std::size_t page = ReadProbe::PageSize();
    const std::uintptr_t first = address - address % page;
    const std::size_t pages = ReadProbe().ReadablePages(address, kFarthest / page + 1);
    return pages == 0 ? 0 : first + pages * page - address;
}

}  // namespace

bool IsBadReadRange(const void* start, std::size_t size) {
    return IsBadRange(start, size, false);
}

bool IsBadWriteRange(const void* start, std::size_t size) {
    return IsBadRange(start, size, true);
}

std::size_t ReadableBytesAt(const void* start) {
    if (start == nullptr) return 0;
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    MemoryMap map;
    if (!map.IsOpen()) return ReadableBytesWithoutMap(address);
    const auto region = map.RegionAt(address);
    return region && region->readable ? region->end - address : 0;
}

}  // namespace qn::platform
