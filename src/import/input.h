#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "base/global_mem.h"
#include "platform/file.h"

namespace qn {

// The package's bytes, from the first of the three sources that the host gave. They stay in place while this lives.
class ImportInput {
public:
    ImportInput(platform::GlobalHandle block, platform::FileHandle file, const void* memory)
        : block_(CGlobalMem::Borrow(block)), file_(file), memory_(memory) {}

    // `memory_size` is what the host says of its memory, 0 when it says nothing.
    ByteView Read(std::uint32_t memory_size);

private:
    ByteView ReadInputFromHGlobal();
    ByteView ReadInputFromFile();
    ByteView ReadInputFromMemory(std::uint32_t stated_size) const;

    CGlobalMem block_;
    platform::FileHandle file_ = platform::kNoFile;
    const void* memory_ = nullptr;
    Bytes file_bytes_;
};

}  // namespace qn
