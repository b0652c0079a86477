#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "platform/global_memory.h"

namespace qn {

// Holds one block of global memory and its lock. A block of its own is freed with it; the host's is only unlocked.
class CGlobalMem {
public:
    CGlobalMem() = default;
    CGlobalMem(CGlobalMem&& other) noexcept;
    CGlobalMem& operator=(CGlobalMem&& other) noexcept;
    ~CGlobalMem();

    // A zero-filled block, or an empty holder for a size of 0. Throws std::bad_alloc.
    static CGlobalMem Alloc(std::size_t size);
    static CGlobalMem CopyOf(ByteView bytes);

    // The host's block, which may be null or dead: its size is then 0.
    static CGlobalMem Borrow(platform::GlobalHandle handle);

    platform::GlobalHandle Handle() const { return handle_; }
    std::size_t Size() const;

    // Gives up all but the first `size` bytes, which are not 0, of a block of its own. Unlocks the block. Throws
    // std::bad_alloc.
    void Shrink(std::size_t size);

    // The whole block, locked once however often this is called. Throws std::bad_alloc.
    std::span<std::uint8_t> Lock();
    ByteView View();

    // Unlocks the block and gives it away, leaving the holder empty.
    [[nodiscard]] platform::GlobalHandle Detach();

private:
    CGlobalMem(platform::GlobalHandle handle, bool owned) : handle_(handle), owned_(owned) {}

    void Release();

    platform::GlobalHandle handle_ = nullptr;
    std::span<std::uint8_t> locked_;
    bool owned_ = false;
};

}  // namespace qn
