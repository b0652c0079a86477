#include "platform/file.h"

#include <windows.h>

#include <algorithm>

namespace qn::platform {
namespace {

HANDLE SystemFile(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

// Repeats ReadFile or WriteFile until every byte is through.
template <class Byte, class Call>
bool TransferAll(FileHandle file, std::span<Byte> bytes, Call call) {
    while (!bytes.empty()) {
        const auto wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
        DWORD count = 0;
        if (!call(SystemFile(file), bytes.data(), wanted, &count, nullptr) || count == 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

}  // namespace

std::optional<std::uint64_t> FileSize(FileHandle file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(SystemFile(file), &size)) return std::nullopt;
    return size.QuadPart;
}

std::optional<std::uint64_t> FilePosition(FileHandle file) {
    LARGE_INTEGER position{};
    if (!SetFilePointerEx(SystemFile(file), LARGE_INTEGER{}, &position, FILE_CURRENT)) return std::nullopt;
    return position.QuadPart;
}

bool ReadAll(FileHandle file, std::span<std::uint8_t> bytes) {
    return TransferAll(file, bytes, ReadFile);
}

bool WriteAll(FileHandle file, std::span<const std::uint8_t> bytes) {
    return TransferAll(file, bytes, WriteFile);
}

bool TruncateAtPosition(FileHandle file) {
    return SetEndOfFile(SystemFile(file));
}

}  // namespace qn::platform
