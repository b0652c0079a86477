#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Checks of the host's pointers that never fault. Each call asks the system, so check a buffer once.

namespace qn::platform {

// An empty range is good, even at a null pointer.
bool IsBadReadRange(const void* start, std::size_t size);
bool IsBadWriteRange(const void* start, std::size_t size);

// The bytes from `start` to the end of its memory region, which is not the end of the caller's buffer; 0 when it is
// not readable.
std::size_t ReadableBytesAt(const void* start);

// A copy of a NUL-terminated string of the host; nothing when it is null or runs into unreadable memory.
std::optional<std::u16string> ReadHostString(const char16_t* text);

}  // namespace qn::platform
