/*
 * Turns a finished story into binary blocks, one for each WritePiece call. The cuts must come in
 * story order, because the writer keeps spans of what is still to be written and takes leading
 * items off them; a paragraph, run or section that a cut divides stays in front and is seen again
 * by the next block. A call fills a Piece, text first, changes story positions to block positions,
 * and serializes the result. Formats, strings and fields are numbered for each block separately,
 * but the last field and its number are remembered for the next block.
 */
#include "hostdoc/text/block_writer.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "base/numeric.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/text/string_table.h"

namespace qn {
namespace {

using Kind = StoryCut::Kind;

// The largest index that a 16-bit reference to a string can hold.
constexpr std::size_t kMaxBlockStrings = 0xFFFF;

// Takes the leading items for which `belongs` holds off `rest`.
template <class T, class Predicate>
std::span<const T> TakeWhile(std::span<const T>& rest, Predicate belongs) {
    // Stops at the first item that fails, so `rest` must be in story order. The result still
    // points into the story after `rest` has moved on.
    const std::span<const T> taken(rest.begin(), std::ranges::find_if_not(rest, belongs));
    rest = rest.subspan(taken.size());
    return taken;
}

// The formats of a story that one block uses, with the indexes they have in the block.
template <class Format>
class BlockFormats {
public:
    template <class Records>
    BlockFormats(Records&& users, const InternTable<Format>& table, bool in_story_order) {
        // Distinct formats are gathered in order of first use and then get 1-based indexes. Users
        // with story formats 7, 3, 7 give 7 the index 1 and 3 the index 2; with `in_story_order`
        // it is 3 that gets 1 and 7 that gets 2.
        std::vector<std::uint32_t> used;
        for (const auto& user : users) {
            if (indexes_.try_emplace(user.format).second) used.push_back(user.format);
        }
        if (in_story_order) std::ranges::sort(used);
        for (const std::uint32_t index : used) {
            formats_.push_back(table.At(index));
            indexes_[index] = Narrow<std::uint16_t>(formats_.size());
        }
    }

    const std::vector<Format>& Formats() const { return formats_; }
    // Throws for a format that none of the users had.
    std::uint16_t IndexOf(std::uint32_t story_index) const { return indexes_.at(story_index); }

private:
    std::vector<Format> formats_;
    std::unordered_map<std::uint32_t, std::uint16_t> indexes_;
};

// A block names at most so many strings. Where it has no room for another, a list label shows its number without it.
std::uint16_t BlockString(std::u16string_view text, StringTable& block_strings) {
    // A full table is only searched, so a text that the block already lists still gets its index.
    const bool has_room = block_strings.Strings().size() < kMaxBlockStrings;
    return Narrow<std::uint16_t>(has_room ? block_strings.Intern(text) : block_strings.Find(text));
}

// Format, range and field are left to TakeRuns and TakeField, because they depend on the block.
BlockRun RunWithoutField(const RunAttributes& attributes) {
    BlockRun run;
    run.baseline = attributes.baseline;
    run.color = attributes.color;
    run.background = attributes.background;
    run.extension = {.style = attributes.style, .no_proof = attributes.no_proof, .language = attributes.language};
    return run;
}

// The block's index of the format, which is added when the block has none like it.
std::uint16_t FindOrAddFormat(HostTextBlock& block, const HostParaFormat& format) {
    const std::size_t index = std::ranges::find(block.para_formats, format) - block.para_formats.begin();
    if (index == block.para_formats.size()) block.para_formats.push_back(format);
    return Narrow<std::uint16_t>(index + 1);
}

// The terminator of a block that was cut off is an empty paragraph like the last, without its borders and its number.
void AddClosingParagraph(HostTextBlock& block) {
    BlockParagraph closing = block.paragraphs.back();
    // Changed as a copy, since other paragraphs may share the stored format.
    HostParaFormat format = block.FormatOf(closing);
    format.border_flags = format.border_width = format.border_distance = 0;
    format.list = {.kind = HostListKind::none};
    closing.format = FindOrAddFormat(block, format);
    // The text must already end in its terminator, whose 1-based position is the size of the text.
    closing.first = closing.end = Narrow<std::uint16_t>(block.text.size());
    block.paragraphs.push_back(closing);
}

// The part of a paragraph that goes on from the block before is no new list item, and its first line goes on where the
// paragraph's lines do.
void ContinueFirstParagraph(HostTextBlock& block) {
    BlockParagraph& continued = block.paragraphs.front();
    HostParaFormat format = block.FormatOf(continued);
    format.list = {.kind = HostListKind::none};
    format.first_line_indent = 0;
    continued.format = FindOrAddFormat(block, format);
}

}  // namespace

std::uint16_t BlockFieldNumbers::First(bool goes_on) {
    // A field that goes on keeps its number from the block before, and Next must then not give
    // that number to another field.
    if (goes_on && before_ != 0) {
        skips_before_ = true;
        return before_;
    }
    // A new field must not start with the number that ended the block before, since RenumberFields
    // takes equal numbers there for one field that goes on. After a 1, the first field gets 2, the
    // next one the 1 left free, and the one after that 3.
    if (before_ != 1) return Next();
    free_ = 1;
    return Narrow<std::uint16_t>(highest_ = 2);
}

std::uint16_t BlockFieldNumbers::Next() {
    if (free_ != 0) return std::exchange(free_, std::uint16_t{0});
    // When the first field has kept number 3, the number after 2 is 4.
    if (++highest_ == before_ && skips_before_) ++highest_;
    return Narrow<std::uint16_t>(highest_);
}

// The block being made.
struct BlockWriter::Piece {
    const std::int32_t before = 0;  // the story's characters in earlier blocks
    const StoryCut cut;
    HostTextBlock block;
    StringTable strings;
    std::vector<HostObject> objects;  // they hold the payloads of the block's
    const std::uint32_t number = 0;   // from 1
    BlockFieldNumbers fields;

    // At the story's end nothing is left for a later block, so every position counts as reached.
    bool Reaches(std::int32_t position) const { return position <= cut.last || cut.kind == Kind::storyEnd; }
    bool StoryGoesOn() const { return cut.kind != Kind::storyEnd && !cut.drops_rest; }
    std::uint16_t Terminator() const { return Narrow<std::uint16_t>(block.text.size()); }

    std::uint16_t Local(std::int32_t position) const {
        // With 20000 characters in earlier blocks, story position 20005 becomes 5. Positions in
        // earlier blocks become 0 and those past the block become the terminator's, so the result
        // fits 16 bits.
        return static_cast<std::uint16_t>(std::clamp<std::int32_t>(position - before, 0, Terminator()));
    }

    // The two ends of something that a cut may divide. What goes on past the cut takes an added paragraph end along.
    std::uint16_t LocalFirst(std::int32_t first) const { return Local(std::max(first, before + 1)); }
    std::uint16_t LocalLast(std::int32_t last) const {
        // If 20000 characters are cut off inside a paragraph, the added paragraph end is at 20001
        // and the terminator at 20002. Whatever goes on past the cut then ends at 20001, but what
        // ends exactly at the cut ends at 20000.
        return last > cut.last ? Narrow<std::uint16_t>(block.Length()) : Local(last);
    }

    // A cell that begins after the cut is empty at the block's end.
    HostCellRecord CellOf(const CellRecord& cell, std::uint16_t format) const {
        // A cell that ended in an earlier block would come out as 1 to 0, which is empty too.
        const bool begins_here = Reaches(cell.first);
        return {begins_here ? LocalFirst(cell.first) : Terminator(),
                begins_here ? LocalLast(cell.last) : Narrow<std::uint16_t>(block.Length()),
                cell.left,
                cell.width,
                format,
                cell.flags,
                cell.value};
    }

    // Only a block that the story outlasts lists its formats by first use.
    template <class Format, class Records>
    BlockFormats<Format> FormatsOf(const Records& users, const InternTable<Format>& table) const {
        return {users, table, !StoryGoesOn()};
    }
};

// The spans point into the story's own lists, so the story must outlive the writer and stay
// unchanged.
BlockWriter::BlockWriter(const StoryContent& story, std::uint16_t flags, ObjectRecordWriter& objects,
                         const StringTable& strings)
    : story_(story),
      flags_(flags),
      objects_(objects),
      strings_(strings),
      paragraphs_(story.paragraphs),
      runs_(story.runs.Runs()),
      row_groups_(story.row_groups),
      sections_(story.section_breaks),
      pictures_(story.pictures),
      anchors_(story.anchors) {}

StoryRecord BlockWriter::WritePiece(const StoryCut& cut) {
    Piece piece{.before = written_,
                .cut = cut,
                .block = {.flags = flags_},
                .number = ++pieces_,
                .fields = BlockFieldNumbers(last_number_)};
    // Has to be first: the other steps derive the terminator and the block's length from the text.
    TakeText(piece);
    TakeParagraphs(piece);
    TakeRuns(piece);
    TakeTables(piece);
    TakeSectionRanges(piece);
    TakePictures(piece);
    // List labels and object names both add strings, so the list is complete only after the
    // paragraphs and pictures.
    piece.block.strings = piece.strings.Strings();

    // The block's payloads are views into `piece.objects`, so it must be serialized while the
    // piece exists.
    const BlockSerializer serializer(piece.block);
    StoryRecord record{blocks_.Keep(serializer.Size(), [&](Bytes& out) { serializer.AppendTo(out); })};
    for (AnchorEntry anchor :
         TakeWhile(anchors_, [&](const AnchorEntry& next) { return piece.Reaches(next.position); })) {
        anchor.position = piece.Local(anchor.position);
        record.anchors.push_back(anchor);
    }
    // Counts characters of the story only, without a paragraph end or terminator that the cut
    // added.
    written_ = cut.last;
    return record;
}

void BlockWriter::TakeText(Piece& piece) {
    std::u16string& text = piece.block.text;
    text.reserve(piece.cut.last - piece.before + 2);
    // The 1-based position after `before` is the 0-based index `before`, so no correction is
    // needed.
    text.assign(story_.text, piece.before, piece.cut.last - piece.before);
    if (piece.cut.kind == Kind::lineBreak) text.back() = kParagraphEnd;
    if (piece.cut.kind == Kind::insideParagraph) text.push_back(kParagraphEnd);
    // A block that ends the story already has the story's own terminator.
    if (piece.cut.kind != Kind::storyEnd) text.push_back(kStoryEnd);
}

void BlockWriter::TakeParagraphs(Piece& piece) {
    // Takes what begins by the cut, whereas the next statement moves past only what also ends by
    // it. A paragraph from 19000 to 21000 cut at 20000 is therefore in this block and again first
    // in the next.
    const std::span taken(paragraphs_.begin(),
                          std::ranges::upper_bound(paragraphs_, piece.cut.last, {}, &ParagraphRecord::first));
    TakeWhile(paragraphs_, [&](const ParagraphRecord& paragraph) { return piece.Reaches(paragraph.end); });

    const auto formats = piece.FormatsOf(taken, story_.para_formats.Table());
    // Leaves room for the two formats that continuing the first paragraph and closing the block
    // may add.
    piece.block.para_formats.reserve(formats.Formats().size() + 2);
    for (const StoryParaFormat& format : formats.Formats()) {
        piece.block.para_formats.push_back(BlockFormatOf(format, piece.strings));
    }
    piece.block.paragraphs.reserve(taken.size() + 1);
    for (const ParagraphRecord& paragraph : taken) {
        piece.block.paragraphs.push_back(
            {{formats.IndexOf(paragraph.format), piece.LocalFirst(paragraph.first), piece.LocalLast(paragraph.end)},
             {.style = paragraph.style}});
    }
    // Comes before the closing paragraph is added: if the block has one paragraph, the closing one
    // is copied from its continued form, without the first-line indent.
    if (!taken.empty() && taken.front().first <= piece.before) ContinueFirstParagraph(piece.block);
    if (piece.cut.kind != Kind::storyEnd) AddClosingParagraph(piece.block);
}

void BlockWriter::TakeRuns(Piece& piece) {
    const std::span taken(runs_.begin(), std::ranges::upper_bound(runs_, piece.cut.last, {}, &FormatRun::first));
    TakeWhile(runs_, [&](const FormatRun& run) { return piece.Reaches(run.Last()); });
    // The first and the last run are read below, and a block without runs would have neither.
    Require(!taken.empty());

    const auto formats = piece.FormatsOf(taken, story_.runs.Formats());
    piece.block.char_formats = formats.Formats();
    piece.block.runs.reserve(taken.size());
    for (const FormatRun& source : taken) {
        BlockRun& run = piece.block.runs.emplace_back(RunWithoutField(source.attributes));
        run.format = formats.IndexOf(source.format);
        run.first = piece.LocalFirst(source.first);
        // With 20000 characters before, a run from 19990 to 20004 gets first 1 and length 4. An
        // empty run gets length 0.
        run.length = Narrow<std::uint16_t>(piece.LocalLast(source.Next() - 1) + 1 - run.first);
        TakeField(piece, source.attributes.field, run, &source == &taken.front());
    }
    BlockRun& last = piece.block.runs.back();
    // Set after the loop, because TakeField compares the first run's field with the last one of
    // the block before.
    last_field_ = taken.back().attributes.field;
    last_number_ = last.bag_id;
    // A run that ends exactly at the cut does not yet cover the added paragraph end. If it begins
    // at 1 and the terminator is at 20002, its length becomes 20001.
    if (piece.cut.kind == Kind::insideParagraph) last.length = Narrow<std::uint16_t>(piece.Terminator() - last.first);
}

void BlockWriter::TakeField(Piece& piece, FieldId id, HostRun& run, bool is_first) {
    const RunField field = story_.bag.FieldOf(id);
    if (field.id == 0) return;
    if (field.id >= fields_.size()) fields_.resize(std::size_t{field.id} + 1);
    FieldSlot& slot = fields_[field.id];
    // The slot remembers the piece that last numbered this field. A field therefore gets one
    // number and one bag item per block, however many runs it has, and gets them again in each
    // further block that it reaches.
    if (std::exchange(slot.piece, piece.number) != piece.number) {
        slot.number = is_first ? piece.fields.First(field.id == last_field_) : piece.fields.Next();
        // The item is copied, so the story's own keeps the id by which later blocks find it.
        piece.block.bag.emplace_back(*story_.bag.Find(field.id)).id = slot.number;
    }
    run.bag_id = slot.number;
    run.field_state = field.state;
    run.field_kind = field.kind;
}

// Whole rows that a block takes of one group, or the part of a divided row that it shows. Cells are in positions of
// the story.
struct BlockWriter::TakenRows {
    std::size_t cells_per_row = 0;
    std::span<const CellRecord> whole;
    std::vector<CellRecord> shown;  // of a divided row, never empty

    static TakenRows Whole(std::size_t cells_per_row, std::span<const CellRecord> rows) {
        return {cells_per_row, rows};
    }
    // The braces are evaluated from left to right, so the size is read before the cells are moved
    // away. All cells shown form a single row.
    static TakenRows Shown(std::vector<CellRecord> cells) { return {cells.size(), {}, std::move(cells)}; }
    std::span<const CellRecord> Cells() const { return shown.empty() ? whole : shown; }
};

void BlockWriter::TakeTables(Piece& piece) {
    // Emptied here so that TakeRows can collect what remains for the next block. Groups left over
    // from the block before go ahead of new ones, which keeps story order.
    std::vector<DividedGroup> parts = std::exchange(divided_groups_, {});
    for (const RowGroupRecord& group : TakeWhile(row_groups_, [&](const RowGroupRecord& next) {
             return piece.Reaches(story_.CellsOf(next).front().first);
         })) {
        parts.push_back({&group});
    }
    if (parts.empty()) return;
    std::vector<TakenRows> taken;
    for (DividedGroup& part : parts) TakeRows(piece, std::move(part), taken);

    // The piece that takes the story's last table keeps the cell formats in story order, like the last block.
    const bool ends_tables = !piece.StoryGoesOn() || (row_groups_.empty() && divided_groups_.empty());
    // All groups of the block share one list of cell formats, so their rows are collected before
    // any index is given.
    const BlockFormats formats(taken | std::views::transform(&TakenRows::Cells) | std::views::join, story_.cell_formats,
                               ends_tables);
    piece.block.cell_formats = formats.Formats();
    for (const TakenRows& rows : taken) {
        const std::span cells = rows.Cells();
        // Twelve cells at four per row make three rows; the shown part of a divided row makes one.
        BlockRowGroup group{Narrow<std::uint16_t>(cells.size() / rows.cells_per_row),
                            Narrow<std::uint16_t>(rows.cells_per_row)};
        group.cells.reserve(cells.size());
        for (const CellRecord& cell : cells) {
            group.cells.push_back(piece.CellOf(cell, formats.IndexOf(cell.format)));
        }
        piece.block.row_groups.push_back(std::move(group));
    }
}

// Of a group, the rest of a row begun in an earlier block, the whole rows, and the beginning of a row that goes on
// after the cut.
void BlockWriter::TakeRows(const Piece& piece, DividedGroup part, std::vector<TakenRows>& taken) {
    const RowGroupRecord& group = *part.group;
    const auto row_cells = [&](std::uint32_t row) {
        return story_.CellsOf(group).subspan(std::size_t{row} * group.cells_per_row, group.cells_per_row);
    };
    const std::int32_t first = piece.before + 1;
    const std::int32_t last = piece.cut.kind == Kind::storyEnd ? story_.paragraphs.back().end : piece.cut.last;
    const auto keep_for_next = [&](DividedGroup&& rest) {
        // Without a next block the rest is dropped.
        if (piece.StoryGoesOn()) divided_groups_.push_back(std::move(rest));
    };

    if (part.divided) {
        taken.push_back(TakenRows::Shown(part.divided->CellsIn(first, last)));
        // A row can be longer than a whole block. The part is then passed on with its row number
        // unchanged, and no later row of the group is looked at.
        if (!piece.Reaches(part.divided->Last())) return keep_for_next(std::move(part));
        ++part.row;
    }
    // Counts on to the first row that does not end by the cut. The furthest end among a row's
    // cells decides, not that of its last cell. If rows 0 to 2 fit, `end` is 3.
    std::uint32_t end = part.row;
    while (end < group.rows && piece.Reaches(std::ranges::max(row_cells(end), {}, &CellRecord::last).last)) ++end;
    if (end != part.row) {
        taken.push_back(TakenRows::Whole(
            group.cells_per_row, story_.CellsOf(group).subspan(std::size_t{part.row} * group.cells_per_row,
                                                               std::size_t{end - part.row} * group.cells_per_row)));
    }
    if (end == group.rows) return;

    DividedGroup rest{&group, end};
    // A row that begins by the cut is divided and shows its first part here. One that begins later
    // is kept without a division, so the next block can still take it whole.
    if (piece.Reaches(row_cells(end).front().first)) {
        rest.divided.emplace(row_cells(end));
        taken.push_back(TakenRows::Shown(rest.divided->CellsIn(first, last)));
    }
    keep_for_next(std::move(rest));
}

// The last range of a block ends at its terminator. When a section starts right after the cut, the terminator already
// belongs to that section.
void BlockWriter::TakeSectionRanges(Piece& piece) {
    std::vector<SectionRange>& ranges = piece.block.section_ranges;
    const std::uint16_t terminator = piece.Terminator();
    while (!sections_.empty() && sections_.front().first <= piece.cut.last) {
        const SectionBreakEntry entry = sections_.front();
        // The terminator is a provisional end, which stands if the section goes on past this
        // block.
        ranges.push_back({Narrow<std::uint16_t>(entry.section), piece.LocalFirst(entry.first), terminator});
        // A last position of 0 marks a section without a recorded end. The entry stays in front,
        // and in the next block its range begins at 1.
        if (entry.last == 0 || entry.last > piece.cut.last) return;
        ranges.back().last = piece.Local(entry.last);
        sections_ = sections_.subspan(1);
    }
    if (piece.StoryGoesOn() && !sections_.empty() && sections_.front().first == piece.cut.last + 1) {
        // If one section ends at 20000 and the next begins at 20001, the first block gets the
        // ranges 1 to 20000 and 20001 to 20001. The entry is not taken off, since the section's
        // text is still to come.
        ranges.push_back({Narrow<std::uint16_t>(sections_.front().section), terminator, terminator});
    } else if (!ranges.empty() && ranges.back().last == piece.block.Length()) {
        ranges.back().last = terminator;
    }
}

HostParaFormat BlockWriter::BlockFormatOf(const StoryParaFormat& format, StringTable& block_strings) const {
    HostParaFormat host = format.host;
    // Only blocks with this flag get label strings, and only those of formats that they use. Story
    // indexes are exchanged for the block's own here.
    if ((flags_ & HostBlockHeader::kListFormats) != 0) {
        host.list.prefix_string = BlockString(strings_.At(format.prefix_string), block_strings);
        host.list.suffix_string = BlockString(strings_.At(format.suffix_string), block_strings);
    }
    return host;
}

void BlockWriter::TakePictures(Piece& piece) {
    const std::span pictures =
        TakeWhile(pictures_, [&](const PictureRecord& picture) { return piece.Reaches(picture.position); });
    // The records match the pictures by index. They are stored in the piece before any view of a
    // payload is taken, and must not change afterwards.
    piece.objects = objects_.WriteObjectRecords(pictures);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        piece.block.objects.push_back({MakeInlineHeader(piece.objects[i], pictures[i].width, pictures[i].height),
                                       objects_.WriteObjectName(pictures[i], piece.strings), piece.objects[i].payload});
    }
}

}  // namespace qn
