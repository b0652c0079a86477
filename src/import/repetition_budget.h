#pragma once

#include <cstddef>

#include "base/error.h"

namespace qn {

// Bounds markup that a document states once and has the import copy many times, with which a small file could ask for
// any amount of memory.
class RepetitionBudget {
public:
    explicit constexpr RepetitionBudget(std::size_t mebibytes) : left_(mebibytes << 20) {}

    void Spend(std::size_t bytes) {
        Require(bytes <= left_, ResultCode::outOfMemory);
        left_ -= bytes;
    }

private:
    std::size_t left_ = 0;
};

}  // namespace qn
