#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "hostdoc/records/field_types.h"

namespace qn {

class FieldWriter;
struct HostTextBlock;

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

// The host may have edited the text, so each control gets the kind and range that a package allows: one of runs stays
// in its paragraph, one of paragraphs covers them whole and never a part of a table, and one around a cell or row
// covers exactly that.
BlockControls FindContentControls(const HostTextBlock& block, const FieldWriter& fields,
                                  const fltexp::FE_TABLE* tables);

}  // namespace qn
