/*
 * Manages a global memory block through three fields that change together: the handle, the span of
 * its current lock, and whether the holder frees it. A nonempty span means that the block is
 * locked, and Release relies on this to unlock exactly once before it frees.
 */
#include "base/global_mem.h"

#include <algorithm>
#include <new>
#include <utility>

namespace qn {

// The member initializers have already made this holder empty, so the Release inside the
// assignment has nothing to free.
CGlobalMem::CGlobalMem(CGlobalMem&& other) noexcept {
    *this = std::move(other);
}

CGlobalMem& CGlobalMem::operator=(CGlobalMem&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, nullptr);
        locked_ = std::exchange(other.locked_, {});
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

CGlobalMem::~CGlobalMem() {
    Release();
}

CGlobalMem CGlobalMem::Alloc(std::size_t size) {
    if (size == 0) return {};
    const platform::GlobalHandle handle = platform::AllocateGlobal(size);
    if (handle == nullptr) throw std::bad_alloc();
    return {handle, true};
}

CGlobalMem CGlobalMem::CopyOf(ByteView bytes) {
    CGlobalMem block = Alloc(bytes.size());
    std::ranges::copy(bytes, block.Lock().begin());
    return block;
}

CGlobalMem CGlobalMem::Borrow(platform::GlobalHandle handle) {
    return {handle, false};
}

std::size_t CGlobalMem::Size() const {
    return platform::GlobalBlockSize(handle_);
}

void CGlobalMem::Shrink(std::size_t size) {
    Require(owned_ && size != 0 && size <= Size());
    // The lock ends before the size changes, so spans from earlier Lock calls are dead afterwards;
    // the next Lock takes a new one.
    if (!locked_.empty()) platform::UnlockGlobal(handle_);
    locked_ = {};
    if (!platform::ShrinkGlobal(handle_, size)) throw std::bad_alloc();
}

std::span<std::uint8_t> CGlobalMem::Lock() {
    if (!locked_.empty()) return locked_;
    const std::size_t size = Size();
    if (size == 0) return {};
    auto* const bytes = static_cast<std::uint8_t*>(platform::LockGlobal(handle_));
    if (bytes == nullptr) throw std::bad_alloc();
    locked_ = {bytes, size};
    return locked_;
}

ByteView CGlobalMem::View() {
    return std::span<const std::uint8_t>(Lock());
}

platform::GlobalHandle CGlobalMem::Detach() {
    const platform::GlobalHandle handle = handle_;
    // Cleared before Release, which then unlocks the block without freeing it.
    owned_ = false;
    Release();
    return handle;
}

void CGlobalMem::Release() {
    if (!locked_.empty()) platform::UnlockGlobal(handle_);
    if (owned_) platform::FreeGlobal(handle_);
    handle_ = nullptr;
    locked_ = {};
    owned_ = false;
}

}  // namespace qn
