#include "platform/address_space.h"

#include <cinttypes>
#include <cstdio>
#include <memory>

namespace qn::platform {
namespace {

struct Region {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool readable = false;
    bool writable = false;
};

// One reading of the process's memory map, which lists its regions in ascending order.
class MemoryMap {
public:
    // The region that holds the address. Addresses must be asked for in ascending order.
    std::optional<Region> RegionAt(std::uintptr_t address) {
        std::optional<Region> region;
        do {
            region = ReadRegion();
        } while (region && region->end <= address);
        return region && region->begin <= address ? region : std::nullopt;
    }

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    // A line starts like "7f3a2c000000-7f3a2c021000 rw-p".
    std::optional<Region> ReadRegion() {
        Region region;
        char read = 0;
        char write = 0;
        if (!file_ || std::fscanf(file_.get(), "%" SCNxPTR "-%" SCNxPTR " %c%c%*[^\n]", &region.begin, &region.end,
                                  &read, &write) != 4) {
            return std::nullopt;
        }
        region.readable = read == 'r';
        region.writable = write == 'w';
        return region;
    }

    std::unique_ptr<std::FILE, CloseFile> file_{std::fopen("/proc/self/maps", "re")};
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
