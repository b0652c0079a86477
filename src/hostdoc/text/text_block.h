#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "hostdoc/records/block_records.h"
#include "hostdoc/records/object_records.h"
#include "hostdoc/text/prop_bag.h"

namespace qn {

// An extension that the block does not store is all zeros.
struct BlockRun : HostRun {
    static constexpr std::size_t kBaseSize = sizeof(HostRun);

    HostRunExtension extension;
};

struct BlockParagraph : HostParagraph {
    static constexpr std::size_t kBaseSize = sizeof(HostParagraph);

    HostParagraphExtension extension;
};

struct BlockRowGroup {
    std::uint16_t rows = 0;
    std::uint16_t cells_per_row = 0;
    std::vector<HostCellRecord> cells;  // row by row
};

// Payloads are not copied: they stay in the bytes that were parsed, or with whoever added the object.
struct InlineObject {
    HostObjectHeader header;
    HostObjectExtension extension;
    ByteView payload;
    std::uint32_t position = 0;  // when read: of its kObjectAnchor, or 0 if the text has too few
};

struct PositionedObject {
    HostObjectHeaderEx header;
    ByteView payload;
};

// One block of a story, taken apart. To edit a stored block, parse it, change this and serialise it again.
//
// What TextBlockReader answers is sound: it has runs and paragraphs, each in ascending order without overlap and naming
// a format that exists; a cell names a format that exists or 0; no position lies beyond the terminator. Style numbers,
// section numbers, bag ids and string indexes may name nothing.
struct HostTextBlock {
    std::u16string text;  // with its terminator
    std::vector<BlockRun> runs;
    std::vector<FontRec> char_formats;  // when read, with a UTF-16 face even if only the 8-bit one was stored
    std::vector<BlockParagraph> paragraphs;
    std::vector<HostParaFormat> para_formats;
    std::vector<InlineObject> objects;  // one for each kObjectAnchor
    std::vector<PositionedObject> positioned_objects;
    std::vector<BagItem> bag;
    std::vector<SectionRange> section_ranges;
    std::vector<std::u16string> strings;

    std::vector<HostCellFormat> cell_formats;
    std::vector<BlockRowGroup> row_groups;
    std::vector<BlockRowGroup> base_row_groups;  // where older hosts keep them
    std::vector<BlockRowGroup> older_row_groups;

    // Those of HostBlockHeader. Serialising takes kListFormats, kRunExtensions and kParagraphExtensions from here and
    // derives the others from the content.
    std::uint16_t flags = 0;

    bool Has(std::uint16_t flag) const { return (flags & flag) != 0; }

    // The number of characters before the terminator.
    std::int32_t Length() const { return static_cast<std::int32_t>(text.size()) - 1; }

    const FontRec& FormatOf(const HostRun& run) const { return char_formats[run.format - 1]; }
    const HostParaFormat& FormatOf(const HostParagraph& paragraph) const { return para_formats[paragraph.format - 1]; }
    std::u16string_view StringAt(std::uint32_t index) const;

    // The row group whose first cell begins at position 1, or null.
    const BlockRowGroup* GroupAtStart() const;
};

// Lays a block out once, to measure it, and then appends its bytes wherever they are to be kept. Fails when a count or
// size does not fit its field. The objects' payload sizes are those of their payloads.
class BlockSerializer {
public:
    explicit BlockSerializer(const HostTextBlock& block);

    std::size_t Size() const { return size_; }
    void AppendTo(Bytes& out) const;

private:
    const HostTextBlock& block_;
    HostBlockHeader header_;
    std::size_t size_ = 0;
};

Bytes SerializeBlock(const HostTextBlock& block);

// One empty paragraph in 10 pt Arial: the story of a header or footer that is to show nothing.
const HostTextBlock& EmptyTextBlock();

}  // namespace qn
