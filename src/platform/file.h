#pragma once

#include <cstdint>
#include <optional>
#include <span>

// Files that the host has opened. The filter opens and closes none.

namespace qn::platform {

using FileHandle = std::intptr_t;

inline constexpr FileHandle kNoFile = -1;

std::optional<std::uint64_t> FileSize(FileHandle file);
std::optional<std::uint64_t> FilePosition(FileHandle file);

// Each works at the current position, and is true only when every byte was transferred.
[[nodiscard]] bool ReadAll(FileHandle file, std::span<std::uint8_t> bytes);
[[nodiscard]] bool WriteAll(FileHandle file, std::span<const std::uint8_t> bytes);

// Makes the current position the end of the file. False for what cannot be cut, such as a pipe.
bool TruncateAtPosition(FileHandle file);

}  // namespace qn::platform
