#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/byte_store.h"
#include "base/bytes.h"
#include "base/text.h"
#include "hostdoc/text/string_table.h"
#include "hostdoc/text/text_block.h"

namespace qn {

// Adds objects to a block that has been written. All positions are those of the block as it was: the additions are
// collected, and Finish moves everything once.
class BlockEditor {
public:
    // `block` must outlive the editor.
    explicit BlockEditor(ByteView block);

    const HostTextBlock& Block() const { return block_; }

    // The string's index in the block's list, to which it is added if need be.
    std::uint16_t AddBlockString(std::u16string_view text);

    void InsertPositionedObject(const HostObjectHeaderEx& header, Bytes payload);

    // The object's character goes before the one at `position`, and after those of objects inserted there earlier.
    void InsertInlineObject(std::int32_t position, const HostObjectHeader& header, const HostObjectExtension& extension,
                            Bytes payload);

    // The edited block. This is the last call.
    Bytes Finish();

private:
    struct Insertion {
        std::int32_t position = 0;
        InlineObject object;
    };

    ByteView Keep(Bytes payload);

    void GrowRuns();
    void ShiftPositions();
    void ShiftRange(U16& first, U16& last) const;
    std::uint16_t Shifted(std::int32_t position) const;
    std::ptrdiff_t InsertionsBefore(std::int32_t position) const;
    void InsertCharacters();

    HostTextBlock block_;
    StringTable strings_;
    std::vector<Insertion> insertions_;
    std::vector<Bytes> payloads_;
};

// Removes the fields of these ids and the empty runs that mark them, and leaves the block as if they had never been:
// the runs beside such a mark join where they are alike, and formats that no run uses any more go.
void RemoveMarks(HostTextBlock& block, std::span<const FieldId> ids);

// Numbers the block's fields anew as the block writer does. The field of the first run goes on from the block before
// when it has `carried_id`, and then takes `carried_number`, the one that the field has there now.
void RenumberFields(HostTextBlock& block, std::uint16_t carried_id, std::uint16_t carried_number);

}  // namespace qn
