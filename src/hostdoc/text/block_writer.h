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
    void TakeField(Piece& piece, const RunField& field, HostRun& run);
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

    // Fields are numbered from 1 in run order, across all the blocks of the story. Each slot is that of a story's id,
    // which are small and dense, and says in which piece the field's item was last taken.
    struct FieldSlot {
        std::uint16_t number = 0;  // 0 until a run carries the field
        std::uint32_t piece = 0;
    };
    std::vector<FieldSlot> fields_;
    std::uint16_t field_count_ = 0;
    std::uint32_t pieces_ = 0;  // counts from 1
};

}  // namespace qn
