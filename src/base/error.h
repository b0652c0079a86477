#pragma once

#include <cstdint>

namespace qn {

// What the entry points answer. The numbers are the host's.
enum class ResultCode : std::uint16_t {
    success = 0,
    badInput = 1,   // not a package, a missing or unusable part, a damaged host header
    malformed = 2,  // malformed XML, or host data that cannot be parsed
    outOfMemory = 3,
    unreadable = 4,  // no input, a short read, a member that fails to inflate or fails its CRC
    unwritable = 5,  // no usable output, or a failed write
    failure = 9,     // inconsistent data or state, a value that does not fit its field
    unsupportedVersion = 10,
};

// The one exception type of the filter. Only the entry points turn it into a result code.
class CFError {
public:
    explicit CFError(ResultCode code) : code_(code) {}

    ResultCode Code() const { return code_; }

private:
    ResultCode code_;
};

[[noreturn]] void ThrowFilterError(ResultCode code);

inline void Require(bool condition, ResultCode otherwise = ResultCode::failure) {
    if (!condition) ThrowFilterError(otherwise);
}

}  // namespace qn
