/*
 * Changes a block that was written before: the bytes are parsed into a HostTextBlock, objects are
 * added, and the result is serialized again. Insertions are only collected at first, with
 * positions of the unchanged text; Finish sorts them and applies them to the runs, the other
 * ranges and the characters in turn. A shift is a count of sorted insertions, so no position may
 * be shifted before the sort or twice. Two free functions work on a parsed block without an
 * editor: RemoveMarks takes fields out and tidies the runs around them, and RenumberFields gives
 * fields new numbers.
 */
#include "hostdoc/text/block_editor.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "base/numeric.h"
#include "hostdoc/text/block_writer.h"
#include "hostdoc/text/text_block_reader.h"

namespace qn {
namespace {

// Leaves out the range, which differs between runs that can join. Since the field counts, runs of
// different fields stay apart.
bool HaveSameAttributes(const BlockRun& a, const BlockRun& b) {
    return a.format == b.format && a.baseline == b.baseline && a.color == b.color && a.bag_id == b.bag_id &&
           a.field_state == b.field_state && a.field_kind == b.field_kind && a.background == b.background &&
           std::memcmp(&a.extension, &b.extension, sizeof a.extension) == 0;
}

void ClearField(BlockRun& run) {
    run.bag_id = 0;
    run.field_state = 0;
    run.field_kind = HostFieldKind::none;
}

// Those that remain keep their order.
void RemoveUnusedCharFormats(HostTextBlock& block) {
    // Slot 0 stays unused because format indexes are 1-based. A slot first holds 1 as a mark of
    // use and then the new index. With three formats of which the runs use 1 and 3, the slots end
    // as 1, 0, 2, so runs with format 3 get 2.
    std::vector<std::uint16_t> new_indexes(block.char_formats.size() + 1);
    for (const BlockRun& run : block.runs) new_indexes[run.format] = 1;
    std::vector<FontRec> kept;
    for (std::size_t index = 1; index < new_indexes.size(); ++index) {
        if (new_indexes[index] == 0) continue;
        kept.push_back(block.char_formats[index - 1]);
        new_indexes[index] = Narrow<std::uint16_t>(kept.size());
    }
    for (BlockRun& run : block.runs) run.format = new_indexes[run.format];
    block.char_formats = std::move(kept);
}

}  // namespace

BlockEditor::BlockEditor(ByteView block) : block_(TextBlockReader(block).Parse()) {
    // The block's own strings go in first, in list order, because Finish replaces the list with
    // this table.
    for (const std::u16string& text : block_.strings) strings_.Intern(text);
}

std::uint16_t BlockEditor::AddBlockString(std::u16string_view text) {
    return Narrow<std::uint16_t>(strings_.Intern(text));
}

void BlockEditor::InsertPositionedObject(const HostObjectHeaderEx& header, Bytes payload) {
    block_.positioned_objects.push_back({header, Keep(std::move(payload))});
}

void BlockEditor::InsertInlineObject(std::int32_t position, const HostObjectHeader& header,
                                     const HostObjectExtension& extension, Bytes payload) {
    // The highest position is that of the terminator, so an object meant for a place past the end
    // still lands before the terminator.
    insertions_.push_back(
        {std::clamp(position, 1, block_.Length() + 1), {header, extension, Keep(std::move(payload))}});
}

ByteView BlockEditor::Keep(Bytes payload) {
    // The block refers to payloads by view, so the editor owns the bytes until Finish has
    // serialized them.
    return payloads_.emplace_back(std::move(payload));
}

Bytes BlockEditor::Finish() {
    if (!insertions_.empty()) {
        Require(block_.Length() + std::ssize(insertions_) <= kMaxBlockCharacters);
        // Stable, so that objects at one position keep the order of their calls. The steps below
        // walk or binary-search the sorted list.
        std::ranges::stable_sort(insertions_, {}, &Insertion::position);
        GrowRuns();
        ShiftPositions();
        InsertCharacters();
    }
    block_.strings = strings_.Strings();
    return SerializeBlock(block_);
}

// A new character joins the run of the character that it displaces.
void BlockEditor::GrowRuns() {
    // The insertions passed so far are the shift of the next run. With a run at 1 to 5 and
    // insertions at 3 and 6, the run grows to 6 characters, and the run that began at 6 now begins
    // at 7 and takes the second object.
    auto next = insertions_.begin();
    for (BlockRun& run : block_.runs) {
        // Taken before `first` moves, because insertions have positions of the old text.
        const std::int32_t end = run.first + run.length;
        run.first = Narrow<std::uint16_t>(run.first + (next - insertions_.begin()));
        if (run.length == 0) continue;
        for (; next != insertions_.end() && next->position < end; ++next) {
            run.length = Narrow<std::uint16_t>(run.length + 1);
        }
    }
    if (next == insertions_.end()) return;

    // Those before the terminator join the last run, but must not become part of a field.
    if (block_.runs.back().bag_id != 0) {
        BlockRun run = block_.runs.back();
        run.first = Shifted(next->position);
        run.length = 0;
        ClearField(run);
        block_.runs.push_back(run);
    }
    block_.runs.back().length = Narrow<std::uint16_t>(block_.runs.back().length + (insertions_.end() - next));
}

void BlockEditor::ShiftPositions() {
    for (BlockParagraph& paragraph : block_.paragraphs) ShiftRange(paragraph.first, paragraph.end);
    for (SectionRange& range : block_.section_ranges) ShiftRange(range.first, range.last);
    for (auto* groups : {&block_.row_groups, &block_.base_row_groups, &block_.older_row_groups}) {
        for (BlockRowGroup& group : *groups) {
            for (HostCellRecord& cell : group.cells) ShiftRange(cell.first, cell.last);
        }
    }
    for (PositionedObject& object : block_.positioned_objects) object.header.anchor = Shifted(object.header.anchor);
}

// A range takes in what is inserted at its first and at its last position.
void BlockEditor::ShiftRange(U16& first, U16& last) const {
    // With insertions at 4, 6 and 7, the range 4 to 6 becomes 4 to 8, and the object at 7 stays
    // outside. An empty range, whose last is one less than its first, gets the same shift at both
    // ends and stays empty.
    first = Shifted(first);
    last = Narrow<std::uint16_t>(last + InsertionsBefore(last + 1));
}

std::uint16_t BlockEditor::Shifted(std::int32_t position) const {
    // This is where the objects inserted at `position` begin, not where its old character ends up.
    // With two insertions at 5 and none earlier, 5 stays 5, while the old character moves to 7.
    return Narrow<std::uint16_t>(position + InsertionsBefore(position));
}

std::ptrdiff_t BlockEditor::InsertionsBefore(std::int32_t position) const {
    return std::ranges::lower_bound(insertions_, position, {}, &Insertion::position) - insertions_.begin();
}

void BlockEditor::InsertCharacters() {
    std::u16string text;
    std::vector<InlineObject> objects;
    auto insertion = insertions_.begin();
    // Objects belong to anchor characters by order alone, so old and new ones must be merged in
    // text order.
    auto old_object = block_.objects.begin();
    std::int32_t position = 1;
    for (const char16_t character : block_.text) {
        for (; insertion != insertions_.end() && insertion->position == position; ++insertion) {
            text += kObjectAnchor;
            objects.push_back(insertion->object);
        }
        text += character;
        if (character == kObjectAnchor && old_object != block_.objects.end()) objects.push_back(*old_object++);
        ++position;
    }
    block_.text = std::move(text);
    block_.objects = std::move(objects);
}

void RemoveMarks(HostTextBlock& block, std::span<const FieldId> ids) {
    std::vector<FieldId> sorted(ids.begin(), ids.end());
    std::ranges::sort(sorted);
    // Id 0 means no field and must not match, even when it is among `ids`.
    const auto removed = [&sorted](FieldId id) { return id != 0 && std::ranges::binary_search(sorted, id); };
    std::erase_if(block.bag, [&](const BagItem& item) { return removed(item.id); });

    std::vector<BlockRun> runs;
    runs.reserve(block.runs.size());
    // Permits a join only for the next run kept after a removal, so other neighbours that are
    // alike stay separate.
    bool after_removal = false;
    for (BlockRun run : block.runs) {
        if (removed(run.bag_id)) {
            ClearField(run);
            after_removal = true;
            if (run.length == 0) continue;
        }
        if (after_removal && !runs.empty() && HaveSameAttributes(runs.back(), run)) {
            runs.back().length = Narrow<std::uint16_t>(runs.back().length + run.length);
        } else {
            runs.push_back(run);
        }
        after_removal = false;
    }
    if (runs.empty()) {
        // All runs were empty marks. One is kept without its field, since other code here reads
        // the first or last run unasked.
        runs.push_back(block.runs.front());
        ClearField(runs.back());
    }
    block.runs = std::move(runs);
    // Has to wait until the dropped runs are gone, as they would still count as users.
    RemoveUnusedCharFormats(block);
}

void RenumberFields(HostTextBlock& block, std::uint16_t carried_id, std::uint16_t carried_number) {
    const bool goes_on = carried_id != 0 && block.runs.front().bag_id == carried_id;
    BlockFieldNumbers numbers(carried_number);
    std::unordered_map<FieldId, std::uint16_t> renumbered;
    for (BlockRun& run : block.runs) {
        if (run.bag_id == 0) continue;
        // Maps old ids to new numbers. A run is looked up once, by its old id, so a new number may
        // equal another field's old id.
        const auto [entry, is_new] = renumbered.try_emplace(run.bag_id);
        if (is_new) entry->second = &run == &block.runs.front() ? numbers.First(goes_on) : numbers.Next();
        run.bag_id = entry->second;
    }
    for (BagItem& item : block.bag) {
        if (const auto found = renumbered.find(item.id); found != renumbered.end()) item.id = found->second;
    }
}

}  // namespace qn
