#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostdoc/objects/picture.h"
#include "hostdoc/records/block_records.h"
#include "hostdoc/records/story_record.h"
#include "hostdoc/text/intern_table.h"
#include "hostdoc/text/prop_bag.h"
#include "hostdoc/text/run_list.h"
#include "hostdoc/text/text_range.h"

namespace qn {

class ObjectRecordWriter;
class StringTable;

struct ParagraphRecord {
    std::int32_t first = 0;
    std::int32_t end = 0;  // the position of the end character
    std::uint32_t format = 0;
    std::uint16_t style = 0;
};

// The strings of a list label, by their indexes in the string table of the whole import.
struct ListLabelStrings {
    std::uint32_t prefix = 0;
    std::uint32_t suffix = 0;
};

// A paragraph format as a story keeps it. A document can have more strings of list labels than a block can name, so
// the story names them in the import's table, and each block lists those that its paragraphs use.
struct StoryParaFormat {
    HostParaFormat host;  // its list names no strings
    U32 prefix_string;
    U32 suffix_string;
};

// One table row, or several that vertical merges join.
struct RowGroupRecord {
    std::uint32_t rows = 0;
    std::uint32_t cells_per_row = 0;
    std::size_t first_cell = 0;  // 0-based

    std::size_t CellCount() const { return std::size_t{rows} * cells_per_row; }
};

struct CellRecord {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t left = 0;
    std::int32_t width = 0;
    std::uint32_t format = 0;  // set by AddCell
    std::uint16_t flags = 0;   // those of HostCellRecord
    std::uint16_t value = 0;
};

// Where a section lies in the main story.
struct SectionBreakEntry {
    std::int32_t section = 0;  // 1-based
    std::int32_t first = 0;
    std::int32_t last = 0;  // 0 while the section is open
};

// Everything a story is made of, each list in text order.
struct StoryContent {
    std::u16string text;
    std::vector<ParagraphRecord> paragraphs;
    CountedInternTable<StoryParaFormat> para_formats;
    RunList runs;
    CPropBag bag;
    std::vector<RowGroupRecord> row_groups;  // those of a nested table follow the group that holds it
    std::vector<CellRecord> cells;
    InternTable<HostCellFormat> cell_formats;
    std::vector<PictureRecord> pictures;
    std::vector<AnchorEntry> anchors;
    std::vector<SectionBreakEntry> section_breaks;

    // The group's own cells, without those of its nested tables.
    std::span<const CellRecord> CellsOf(const RowGroupRecord& group) const;
    TextRange RangeOf(const RowGroupRecord& group) const;
};

// Collects one story of an import and writes it as host blocks. Positions are 1-based.
class CTextBuffer {
public:
    const StoryContent& Content() const { return story_; }

    // Text. Its length is also the position of its last character.
    std::int32_t Length() const { return static_cast<std::int32_t>(story_.text.size()); }
    void Reserve(std::size_t length) { story_.text.reserve(length); }
    void Append(std::u16string_view text);
    void Append(char16_t character) { Append({&character, 1}); }

    // Closes a paragraph at the last character, which is its end character. The list of `format` names its strings in
    // `strings` alone.
    void AddParagraph(const HostParaFormat& format, std::uint16_t style, ListLabelStrings strings = {});

    std::int32_t LastParagraphEnd() const { return story_.paragraphs.empty() ? 0 : story_.paragraphs.back().end; }

    // Gives the text since the last run these attributes. A run like the last one extends it; another one is added
    // even without text. A language or a no-proofing mark switches the blocks' run extensions on.
    void AppendRun(const RunAttributes& attributes, const FontRec& font);

    const std::vector<FormatRun>& Runs() const { return story_.runs.Runs(); }
    const FormatRun* LastRun() const { return Runs().empty() ? nullptr : &Runs().back(); }
    std::int32_t CommittedLength() const { return Runs().empty() ? 0 : Runs().back().Next() - 1; }

    // Fields. An item that no run carries is not written, and a run that names no item is written without a field.
    void SetBagEntry(BagItem item, std::uint8_t state = 0) { story_.bag.Set(std::move(item), state); }
    void RemoveBagEntry(FieldId id) { story_.bag.Remove(id); }
    RunField FieldOf(FieldId id) const { return story_.bag.FieldOf(id); }
    void SetFieldOfLastRun(FieldId id) { story_.runs.SetLastField(id); }

    // When the last two runs belong to one field, the last takes over the other's text.
    void MergeLastRuns() { story_.runs.MergeLastRuns(); }

    // Drops a field and keeps its text.
    void RemoveBagIdFromRuns(FieldId id);

    // Drops the bookmark of this name. Answers its id, or 0.
    FieldId RemoveBagEntryByName(std::u16string_view name);

    // Tables. A group's rows * cells_per_row cells are added right after it, then the groups of its nested tables.
    void AddTableRow(std::uint32_t rows, std::uint32_t cells_per_row);
    void AddCell(CellRecord cell, const HostCellFormat& format);
    // Gives a format its index ahead of the first cell that has it.
    void AddCellFormat(const HostCellFormat& format) { story_.cell_formats.FindOrAdd(format); }

    // The two edits below cost as much as there is story after their first range: collect a table's ranges and edit
    // once.

    // Turns the automatic colour of text without a background white.
    void SplitRuns(const RangeSet& ranges) { story_.runs.WhitenAutomaticText(ranges); }

    // Removes whole paragraphs with their runs, pictures and anchors; fails, changing nothing, for a range that does
    // not consist of such. Cells that were added stay as they are; RangeSet::AfterRemoval moves those to come.
    void RemoveParagraphs(const RangeSet& ranges);

    // These three are kept in order of position by those who add to them.
    std::vector<PictureRecord>& Pictures() { return story_.pictures; }
    std::vector<AnchorEntry>& Anchors() { return story_.anchors; }
    std::vector<SectionBreakEntry>& SectionBreaks() { return story_.section_breaks; }

    // The blocks of this story store the list formats of their paragraphs.
    void EnableListFormats() { block_flags_ |= HostBlockHeader::kListFormats; }

    // The document has no styles, so blocks need no run and paragraph extensions to name them.
    void DisableStyleExtensions();

    // Both drop the needless empty runs, write the story, which must have its terminator, and leave the buffer empty.
    // `strings` is the table into which the list formats point.
    std::vector<StoryRecord> WriteBlocks(ObjectRecordWriter& objects, const StringTable& strings);

    // For a header or footer: the paragraphs and table rows that one block cannot hold are cut off.
    StoryRecord WriteBlock(ObjectRecordWriter& objects, const StringTable& strings);

    void Clear();

private:
    void RemoveParagraphRecords(const RangeSet& ranges);
    void RemoveCharacters(const RangeSet& ranges);
    void PrepareForWriting();

    StoryContent story_;
    std::uint16_t block_flags_ = HostBlockHeader::kRunExtensions | HostBlockHeader::kParagraphExtensions;
};

}  // namespace qn
