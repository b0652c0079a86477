#pragma once

#include <cstdint>

#include "platform/packed.h"

// The records of a ZIP archive. The initialisers are what the filter writes.

namespace qn::zip {

enum class Method : std::uint16_t { stored = 0, deflated = 8 };

inline constexpr std::uint16_t kVersionForDeflating = 20;

// The fields that a member's two records have in common.
struct MemberInfo {
    static constexpr std::uint16_t kHasDataDescriptor = 0x8;  // in `flags`: the local checksum and sizes are not set

    U16 version_needed = kVersionForDeflating;
    U16 flags;
    Packed<Method> method = Method::stored;
    U16 time;
    U16 date;
    U32 crc;
    U32 compressed_size;
    U32 size;
    U16 name_length;
    U16 extra_length;
};

// Followed by the name, the extra field and the data.
struct LocalHeader {
    static constexpr std::uint32_t kSignature = 0x04034B50;

    U32 signature = kSignature;
    MemberInfo info;
};
static_assert(sizeof(LocalHeader) == 30);

// Followed by the name, the extra field and the comment.
struct CentralRecord {
    static constexpr std::uint32_t kSignature = 0x02014B50;
    static constexpr std::uint32_t kArchiveAttribute = 0x20;

    U32 signature = kSignature;
    U16 version_made_by = kVersionForDeflating;
    MemberInfo info;
    U16 comment_length;
    U16 disk;
    U16 internal_attributes;
    U32 external_attributes;
    U32 local_offset;
};
static_assert(sizeof(CentralRecord) == 46);

// Ends the central directory of a signed archive.
inline constexpr std::uint32_t kDigitalSignature = 0x05054B50;

struct EndRecord {
    static constexpr std::uint32_t kSignature = 0x06054B50;

    U32 signature = kSignature;
    U16 disk;
    U16 directory_disk;
    U16 entries_on_disk;
    U16 entries;
    U32 directory_size;
    U32 directory_offset;
    U16 comment_length;
};
static_assert(sizeof(EndRecord) == 22);

// Stands just before the end record of a ZIP64 archive, whose end record may then leave its fields to the ZIP64 one.
struct Zip64Locator {
    static constexpr std::uint32_t kSignature = 0x07064B50;
    static constexpr std::uint16_t kDeferredCount = 0xFFFF;
    static constexpr std::uint32_t kDeferredSize = 0xFFFFFFFF;

    U32 signature = kSignature;
    U32 end_disk;
    U64 end_offset;
    U32 disks;
};
static_assert(sizeof(Zip64Locator) == 20);

}  // namespace qn::zip
