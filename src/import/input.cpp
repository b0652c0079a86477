#include "import/input.h"

#include <utility>

#include "base/error.h"
#include "base/numeric.h"
#include "platform/address_space.h"

namespace qn {
namespace {

// A ZIP archive without ZIP64 cannot reach 4 GiB.
void RequirePackageSize(std::uint64_t size) {
    Require(size != 0 && std::in_range<std::uint32_t>(size), ResultCode::badInput);
}

}  // namespace

ByteView ImportInput::Read(std::uint32_t memory_size) {
    if (block_.Handle() != nullptr) return ReadInputFromHGlobal();
    if (file_ != platform::kNoFile) return ReadInputFromFile();
    if (memory_ != nullptr) return ReadInputFromMemory(memory_size);
    ThrowFilterError(ResultCode::unreadable);
}

ByteView ImportInput::ReadInputFromHGlobal() {
    RequirePackageSize(block_.Size());
    return block_.View();
}

ByteView ImportInput::ReadInputFromFile() {
    const std::uint64_t size = platform::FileSize(file_).value_or(0);
    Require(size != 0, ResultCode::badInput);
    const auto position = platform::FilePosition(file_);
    if (!position || *position > size) ThrowFilterError(ResultCode::unreadable);

    RequirePackageSize(size - *position);
    file_bytes_.resize(size - *position);
    Require(platform::ReadAll(file_, file_bytes_), ResultCode::unreadable);
    return file_bytes_;
}

// Without a usable size, the input is all that can be read from there on: an archive is found from its end.
ByteView ImportInput::ReadInputFromMemory(std::uint32_t stated_size) const {
    const bool is_stated = stated_size != 0 && !platform::IsBadReadRange(memory_, stated_size);
    const std::uint32_t size = is_stated ? stated_size : Saturate<std::uint32_t>(platform::ReadableBytesAt(memory_));
    RequirePackageSize(size);
    return {static_cast<const std::uint8_t*>(memory_), size};
}

}  // namespace qn
