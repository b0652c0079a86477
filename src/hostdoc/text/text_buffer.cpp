/*
 * Builds up one story in memory, edits it and turns it into block records. Text is appended first;
 * AddParagraph and AppendRun then cover what has come since the last paragraph end or run, taking
 * the current length as their end. Removal moves all positions by one RangeSet that keeps the old
 * ones. Writing tidies and checks the story, passes it to a BlockWriter and clears the buffer.
 */
#include "hostdoc/text/text_buffer.h"

#include <algorithm>
#include <utility>

#include "hostdoc/text/block_writer.h"
#include "hostdoc/text/story_cutter.h"

namespace qn {
namespace {

// Leaves room to add to any position without overflow.
constexpr std::size_t kMaxStoryLength = 0x7F000000;

// Drops the pictures or anchors that lie in the removed text and moves the later ones.
template <class T>
void FollowRemoval(std::vector<T>& items, const RangeSet& removed) {
    // The set must not be empty, and the search needs the items in order of position. Those before
    // the first range keep their positions.
    const auto reached = std::ranges::lower_bound(items, removed.Ranges().front().first, {}, &T::position);
    // An index outlasts the erase, which invalidates iterators.
    const auto index = reached - items.begin();
    items.erase(std::remove_if(reached, items.end(), [&](const T& item) { return removed.Contains(item.position); }),
                items.end());
    for (T& item : std::span(items).subspan(index)) item.position = removed.AfterRemoval(item.position);
}

// Tells whether a cut before this position falls inside a paragraph. With paragraphs 1-5 and 6-9,
// a cut before 6 divides nothing, but one before 7 does.
bool DividesParagraph(const std::vector<ParagraphRecord>& paragraphs, std::int32_t cut_before) {
    const auto paragraph = std::ranges::lower_bound(paragraphs, cut_before, {}, &ParagraphRecord::end);
    return paragraph != paragraphs.end() && paragraph->first != cut_before;
}

}  // namespace

std::span<const CellRecord> StoryContent::CellsOf(const RowGroupRecord& group) const {
    Require(group.CellCount() <= cells.size() - group.first_cell);
    return std::span(cells).subspan(group.first_cell, group.CellCount());
}

TextRange StoryContent::RangeOf(const RowGroupRecord& group) const {
    const std::span<const CellRecord> own = CellsOf(group);
    // AddTableRow stores no group without cells, so there is a front cell.
    return {own.front().first, std::ranges::max(own, {}, &CellRecord::last).last};
}

void CTextBuffer::Append(std::u16string_view text) {
    // Compares with the room that is left, so no sum can overflow and Length() fits its 32-bit
    // type.
    Require(text.size() <= kMaxStoryLength - story_.text.size());
    story_.text.append(text);
}

void CTextBuffer::AddParagraph(const HostParaFormat& format, std::uint16_t style, ListLabelStrings strings) {
    Require(Length() > LastParagraphEnd());
    StoryParaFormat kept{.host = format, .prefix_string = strings.prefix, .suffix_string = strings.suffix};
    kept.host.list.prefix_string = kept.host.list.suffix_string = 0;
    const std::uint32_t index = story_.para_formats.FindOrAdd(kept);
    story_.paragraphs.push_back({LastParagraphEnd() + 1, Length(), index, style});
    // Each paragraph record holds one count on its format, which RemoveParagraphRecords releases.
    story_.para_formats.Retain(index);
}

void CTextBuffer::AppendRun(const RunAttributes& attributes, const FontRec& font) {
    if (attributes.language != 0 || attributes.no_proof) block_flags_ |= HostBlockHeader::kRunExtensions;
    story_.runs.Append(attributes, font, Length());
}

void CTextBuffer::RemoveBagIdFromRuns(FieldId id) {
    // The runs come first, because the kind is looked up in the bag entry that is then removed.
    story_.runs.RemoveField(id, story_.bag.FieldOf(id).kind);
    story_.bag.Remove(id);
}

FieldId CTextBuffer::RemoveBagEntryByName(std::u16string_view name) {
    const FieldId id = story_.bag.FindBookmark(name);
    RemoveBagIdFromRuns(id);
    return id;
}

void CTextBuffer::AddTableRow(std::uint32_t rows, std::uint32_t cells_per_row) {
    if (rows != 0 && cells_per_row != 0) story_.row_groups.push_back({rows, cells_per_row, story_.cells.size()});
}

void CTextBuffer::AddCell(CellRecord cell, const HostCellFormat& format) {
    cell.format = story_.cell_formats.FindOrAdd(format);
    story_.cells.push_back(cell);
}

void CTextBuffer::RemoveParagraphs(const RangeSet& ranges) {
    if (ranges.Empty()) return;
    // All ranges are checked before the first change. With paragraphs 1-5 and 6-9, removing 6-9
    // passes, while 6-8 fails because a cut before 9 divides the second.
    for (const TextRange& range : ranges.Ranges()) {
        Require(range.first >= 1 && range.last <= Length());
        Require(!DividesParagraph(story_.paragraphs, range.first) &&
                !DividesParagraph(story_.paragraphs, range.last + 1));
    }
    RemoveParagraphRecords(ranges);
    RemoveCharacters(ranges);
    story_.runs.RemoveText(ranges);
    FollowRemoval(story_.pictures, ranges);
    FollowRemoval(story_.anchors, ranges);
}

void CTextBuffer::RemoveParagraphRecords(const RangeSet& ranges) {
    std::vector<ParagraphRecord>& paragraphs = story_.paragraphs;
    auto kept = std::ranges::lower_bound(paragraphs, ranges.Ranges().front().first, {}, &ParagraphRecord::end);
    for (ParagraphRecord paragraph : std::span(kept, paragraphs.end())) {
        // The ranges hold whole paragraphs, so the first position decides for the entire record.
        if (ranges.Contains(paragraph.first)) {
            story_.para_formats.Release(paragraph.format);
            continue;
        }
        paragraph.first = ranges.AfterRemoval(paragraph.first);
        paragraph.end = ranges.AfterRemoval(paragraph.end);
        *kept++ = paragraph;
    }
    paragraphs.erase(kept, paragraphs.end());
}

void CTextBuffer::RemoveCharacters(const RangeSet& ranges) {
    std::u16string& text = story_.text;
    const std::vector<TextRange>& removed = ranges.Ranges();
    // Position p is index p - 1, so a range's last is the index just after it. Removing 3-4 and
    // 7-8 from "abcdefghij" moves "ef" to index 2 and "ij" behind it, which leaves "abefij".
    auto kept = text.begin() + (removed.front().first - 1);
    for (std::size_t i = 0; i < removed.size(); ++i) {
        const auto gap_end = i + 1 < removed.size() ? text.begin() + (removed[i + 1].first - 1) : text.end();
        kept = std::copy(text.begin() + removed[i].last, gap_end, kept);
    }
    text.erase(kept, text.end());
}

// Call this before runs are appended: AppendRun sets the run flag again for a language or
// no-proofing mark, and a later call would clear it.
void CTextBuffer::DisableStyleExtensions() {
    block_flags_ &= ~(HostBlockHeader::kRunExtensions | HostBlockHeader::kParagraphExtensions);
}

std::vector<StoryRecord> CTextBuffer::WriteBlocks(ObjectRecordWriter& objects, const StringTable& strings) {
    PrepareForWriting();
    const std::vector<StoryCut> cuts = CutStory(story_);
    BlockWriter writer(story_, block_flags_, objects, strings);
    std::vector<StoryRecord> records;
    records.reserve(cuts.size());
    for (const StoryCut& cut : cuts) records.push_back(writer.WritePiece(cut));
    Clear();
    return records;
}

StoryRecord CTextBuffer::WriteBlock(ObjectRecordWriter& objects, const StringTable& strings) {
    PrepareForWriting();
    StoryRecord record = BlockWriter(story_, block_flags_, objects, strings).WritePiece(Truncate(story_));
    Clear();
    return record;
}

void CTextBuffer::Clear() {
    std::exchange(story_, {});  // an assignment would keep the memory of the text
    // The extension flags stay for the next story; list formats must be enabled for each story
    // anew.
    block_flags_ &= ~HostBlockHeader::kListFormats;
}

void CTextBuffer::PrepareForWriting() {
    story_.runs.RemoveEmptyRuns();
    // The test for paragraphs must precede the text index, which would be -1 without any.
    Require(!Runs().empty() && !story_.paragraphs.empty() && story_.text[LastParagraphEnd() - 1] == kStoryEnd);
}

}  // namespace qn
