#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Checks of the host's pointers that never fault. Each call asks the system, so check a buffer once.
//
// Where a POSIX system hides the process's memory map (/proc), the kernel is asked page by page instead. Readability is
// then exact. Writability is too, but a kernel older than Linux 5.14 cannot tell it without a write, and there the
// check passes every readable range. A region then runs on over all the readable pages that follow, up to 4 GiB.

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
