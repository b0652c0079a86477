#include "platform/address_space.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cinttypes>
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

bool IsBadRange(const void* start, std::size_t size, bool for_writing) {
    if (size == 0) return false;
    auto address = reinterpret_cast<std::uintptr_t>(start);
    if (start == nullptr || size > UINTPTR_MAX - address) return true;
    MemoryMap map;
    for (const std::uintptr_t end = address + size; address < end;) {
        const auto region = map.RegionAt(address);
        if (!region || !region->readable || (for_writing && !region->writable)) return true;
        address = region->end;
    }
    return false;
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
    const auto region = MemoryMap().RegionAt(address);
    return region && region->readable ? region->end - address : 0;
}

}  // namespace qn::platform
