#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/record_bytes.h"

namespace qn::platform {

// A storage or stream of a compound file.
struct CompoundEntry {
    std::u16string name;     // at most 31 units
    std::size_t parent = 0;  // the index of its storage
    bool is_stream = true;
    ByteVector data;
    std::array<std::uint8_t, 16> class_id{};
    std::array<std::uint8_t, 20> state_and_times{};
};

// The root storage comes first. The list is flat so that no depth of nesting needs recursion.
using CompoundFile = std::vector<CompoundEntry>;

// Nothing for a damaged file. No sector and no entry is taken twice, so time and memory are linear in its size.
std::optional<CompoundFile> ReadCompoundFile(ByteSpan bytes);

// Where the system has no compound files of its own. The same content always gives the same bytes. Nothing when it
// exceeds the 2 GB of a version 3 file.
std::optional<ByteVector> WriteCompoundFile(const CompoundFile& file);

}  // namespace qn::platform
