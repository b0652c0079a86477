#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hostdoc/text/divided_row.h"
#include "hostdoc/text/story_cutter.h"
#include "hostdoc/text/text_block.h"
#include "hostdoc/text/text_buffer.h"

namespace qn {

// Numbers the fields of one block from 1 in the order of their runs. The last run of the block before and the first of
// this one share a number only when they share a field: one that goes on from there keeps the number it had, and no
// other field takes that number; one that begins there takes another. A block has no more fields than runs, so the
// numbers fit.
class BlockFieldNumbers {
public:
    // `before` is the number of the field of the last run of the block before, 0 for none.
    explicit BlockFieldNumbers(std::uint16_t before) : before_(before) {}

    // For the field of the block's first run.
    std::uint16_t First(bool goes_on);
    std::uint16_t Next();

private:
    std::uint16_t before_ = 0;
    std::uint32_t highest_ = 0;
    std::uint16_t free_ = 0;  // below the highest
    bool skips_before_ = false;
};

// Writes the pieces of a finished story as blocks, one after the other. A block takes only the formats, strings and
// fields that it uses, and counts positions from its own start.
class BlockWriter {
public:
    BlockWriter(const StoryContent& story, std::uint16_t flags, ObjectRecordWriter& objects,
                const StringTable& strings);

    StoryRecord WritePiece(const StoryCut& cut);

private:
    struct Piece;
    struct TakenRows;
    struct DividedGroup {
        const RowGroupRecord* group = nullptr;
        std::uint32_t row = 0;              // the first that is not written yet
        std::optional<DividedRow> divided;  // when that row was begun
    };

    void TakeText(Piece& piece);
    void TakeParagraphs(Piece& piece);
    void TakeRuns(Piece& piece);
    // A run whose id names no field of the story is written without one.
    void TakeField(Piece& piece, FieldId id, HostRun& run, bool is_first);
    void TakeTables(Piece& piece);
    void TakeRows(const Piece& piece, DividedGroup part, std::vector<TakenRows>& taken);
    void TakeSectionRanges(Piece& piece);
    void TakePictures(Piece& piece);
    HostParaFormat BlockFormatOf(const StoryParaFormat& format, StringTable& block_strings) const;

    const StoryContent& story_;
    const std::uint16_t flags_;
    ObjectRecordWriter& objects_;
    const StringTable& strings_;
    ByteStore blocks_;

    // What has not been written yet. A record that a cut divides is still here.
    std::int32_t written_ = 0;
    std::span<const ParagraphRecord> paragraphs_;
    std::span<const FormatRun> runs_;
    std::span<const RowGroupRecord> row_groups_;
    std::vector<DividedGroup> divided_groups_;  // those that the last cut divided, outermost first
    std::span<const SectionBreakEntry> sections_;
    std::span<const PictureRecord> pictures_;
    std::span<const AnchorEntry> anchors_;

    // Each slot is that of a story's id, which are dense, and says in which piece the field was last numbered.
    struct FieldSlot {
        std::uint16_t number = 0;
        std::uint32_t piece = 0;
    };
    std::vector<FieldSlot> fields_;
    FieldId last_field_ = 0;         // of the last run written
    std::uint16_t last_number_ = 0;  // which it had in its block
    std::uint32_t pieces_ = 0;       // counts from 1
};

}  // namespace qn
