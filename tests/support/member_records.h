#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/bytes.h"
#include "base/zip/records.h"

namespace qn::test {

// The two records of a member as they stand in its package, to be changed by hand.
struct MemberRecords {
    zip::MemberInfo local;
    zip::MemberInfo central;
};

// `package` with the records of the member `name` changed.
Bytes WithMemberRecords(Bytes package, std::string_view name, const std::function<void(MemberRecords&)>& change);

// `package` with `count` bytes after the packed data of the member `name`, which both its records count as packed. A
// deflated stream ends where it says it ends, so the member reads as before.
Bytes WithJunkInMember(Bytes package, std::string_view name, std::uint32_t count);

// `package` with the member `name` stored as it is rather than deflated, at version 1.0 of the format.
Bytes WithStoredMember(Bytes package, std::string_view name);

// The checksum of bytes whose checksum is `crc`, followed by `count` zeros.
std::uint32_t CrcWithZeros(std::uint32_t crc, std::uint64_t count);

}  // namespace qn::test
