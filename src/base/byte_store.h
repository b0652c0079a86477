#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "base/bytes.h"

namespace qn {

// Bytes that no longer change, in memory that they may share with others.
class StoredBytes : public ByteView {
public:
    StoredBytes() = default;
    StoredBytes(Bytes bytes) : StoredBytes(std::make_shared<const Bytes>(std::move(bytes)), 0) {}

private:
    friend class ByteStore;

    StoredBytes(std::shared_ptr<const Bytes> memory, std::size_t offset)
        : ByteView(ByteView(*memory).From(offset)), memory_(std::move(memory)) {}

    std::shared_ptr<const Bytes> memory_;
};

// Keeps many byte strings in a few large heap blocks, which are the cheaper to fill. A block is freed with the last of
// its strings.
class ByteStore {
public:
    StoredBytes Keep(ByteView bytes) {
        if (!block_ || block_->capacity() - block_->size() < bytes.size()) {
            const std::size_t grown = block_ ? std::min(4 * block_->capacity(), kLargestShared) : 0;
            block_ = std::make_shared<Bytes>();
            block_->reserve(std::max(bytes.size(), grown));
        }
        const std::size_t offset = block_->size();
        AppendBytes(*block_, bytes);
        return {block_, offset};
    }

    // A string as large as a block keeps its own memory rather than being copied.
    StoredBytes Keep(Bytes&& bytes) {
        if (bytes.size() < kLargestShared) return Keep(ByteView(bytes));
        return std::move(bytes);
    }

private:
    static constexpr std::size_t kLargestShared = std::size_t{2} * 1024 * 1024;

    std::shared_ptr<Bytes> block_;  // never outgrows its capacity, so its bytes stay in place
};

}  // namespace qn
