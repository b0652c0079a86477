#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "hostdoc/field_types.h"

namespace qn {

namespace fltexp {
class FE_TABLE;
}

// Where a content control can stand in the text as the host left it. Positions are those of the block.
struct SdtExtent {
    std::uint16_t field_id = 0;
    FieldType type = FieldType::unknown;
    std::uint32_t depth = 0;  // the number of tables around its start
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool reaches_block_end = false;
};

// The content controls of one block.
struct BlockControls {
    std::vector<SdtExtent> enclosing;               // around paragraphs, a row or a cell; in text order
    std::unordered_set<std::uint16_t> around_runs;  // by field id
};

}  // namespace qn
