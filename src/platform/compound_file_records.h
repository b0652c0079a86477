#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/packed.h"

// The layout of a compound file (MS-CFB): a header, then numbered sectors. An allocation table (FAT) names the next
// sector for each, and so chains them. Small streams lie in the root's stream, in mini sectors with a table of their
// own.

namespace qn::platform::cfb {

inline constexpr std::uint32_t kLastSector = 0xFFFFFFFA;
inline constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
inline constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

inline constexpr std::uint16_t kSmallSectorShift = 9;   // version 3
inline constexpr std::uint16_t kLargeSectorShift = 12;  // version 4
inline constexpr std::uint16_t kMiniSectorShift = 6;
inline constexpr std::size_t kMiniSectorSize = 1 << kMiniSectorShift;
inline constexpr std::uint32_t kMiniStreamCutoff = 4096;

struct Header {
    std::array<std::uint8_t, 8> signature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::array<std::uint8_t, 16> reserved1{};
    U16 minor_version = 0x3E;
    U16 major_version = 3;
    U16 byte_order = 0xFFFE;
    U16 sector_shift = kSmallSectorShift;
    U16 mini_sector_shift = kMiniSectorShift;
    std::array<std::uint8_t, 6> reserved2{};
    U32 directory_sectors;  // 0 in version 3
    U32 fat_sectors;
    U32 first_directory_sector;
    U32 transaction;
    U32 mini_stream_cutoff = kMiniStreamCutoff;
    U32 first_mini_fat_sector;
    U32 mini_fat_sectors;
    U32 first_difat_sector = kEndOfChain;
    U32 difat_sectors;
    // Where the FAT's sectors are. The list goes on in DIFAT sectors, each of which ends with the number of the next.
    std::array<U32, 109> difat{};
};
static_assert(sizeof(Header) == 512);

enum class EntryType : std::uint8_t { unused = 0, storage = 1, stream = 2, root = 5 };
enum class NodeColor : std::uint8_t { red = 0, black = 1 };

// The members of a storage are a search tree under its `child`.
struct DirectoryEntry {
    std::array<Packed<char16_t>, 32> name{};
    U16 name_bytes;  // with the terminator
    EntryType type = EntryType::unused;
    NodeColor color = NodeColor::red;
    U32 left = kNoEntry;
    U32 right = kNoEntry;
    U32 child = kNoEntry;
    std::array<std::uint8_t, 16> class_id{};
    std::array<std::uint8_t, 20> state_and_times{};
    U32 first_sector;
    U32 size;
    U32 size_high;  // older writers leave anything here
};
static_assert(sizeof(DirectoryEntry) == 128);

}  // namespace qn::platform::cfb
