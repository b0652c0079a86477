/*
 * Wraps POSIX descriptor calls so that a transfer either moves the whole span or reports failure,
 * while size and position come back as nullopt when the system refuses.
 */
#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace qn::platform {
namespace {

int Descriptor(FileHandle file) {
    // A handle outside the range of int becomes -1, which the system calls reject, instead of
    // being cut down to some other open descriptor.
    return std::in_range<int>(file) ? static_cast<int>(file) : -1;
}

// Repeats read() or write() until every byte is through.
template <class Byte, class Call>
bool TransferAll(FileHandle file, std::span<Byte> bytes, Call call) {
    while (!bytes.empty()) {
        const ssize_t count = call(Descriptor(file), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        // Zero counts as failure too: on a read it means that the file ended before the span was
        // full, and trying again could loop forever.
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

}  // namespace

std::optional<std::uint64_t> FileSize(FileHandle file) {
    struct stat status{};
    if (fstat(Descriptor(file), &status) != 0) return std::nullopt;
    return status.st_size;
}

std::optional<std::uint64_t> FilePosition(FileHandle file) {
    const off_t position = lseek(Descriptor(file), 0, SEEK_CUR);
    if (position < 0) return std::nullopt;
    return position;
}

bool ReadAll(FileHandle file, std::span<std::uint8_t> bytes) {
    return TransferAll(file, bytes, read);
}

bool WriteAll(FileHandle file, std::span<const std::uint8_t> bytes) {
    return TransferAll(file, bytes, write);
}

bool TruncateAtPosition(FileHandle file) {
    const auto position = FilePosition(file);
    return position && ftruncate(Descriptor(file), static_cast<off_t>(*position)) == 0;
}

}  // namespace qn::platform
