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
        return Keep(bytes.size(), [&](Bytes& out) { AppendBytes(out, bytes); });
    }

    // Keeps the `size` bytes that `append` appends to the Bytes that it is given, where they are to stay. A string as
    // large as a block keeps memory of its own.
    template <class Append>
    StoredBytes Keep(std::size_t size, Append append) {
        if (size >= kLargestShared) {
            Bytes own;
            own.reserve(size);
            append(own);
            return own;
        }
        if (!block_ || block_->capacity() - block_->size() < size) {
            const std::size_t grown = block_ ? std::min(4 * block_->capacity(), kLargestShared) : 0;
            block_ = std::make_shared<Bytes>();
            block_->reserve(std::max(size, grown));
        }
        const std::size_t offset = block_->size();
        append(*block_);
        Require(block_->size() - offset == size);
        return {block_, offset};
    }

private:
    static constexpr std::size_t kLargestShared = std::size_t{2} * 1024 * 1024;

    std::shared_ptr<Bytes> block_;  // never outgrows its capacity, so its bytes stay in place
};

}  // namespace qn
