#include "export/features/content_controls/content_control_scan.h"

#include <algorithm>
#include <span>

#include "export/features/tables/table_tree.h"
#include "export/fields/field_writer.h"
#include "hostdoc/text/text_block.h"

namespace qn {
namespace {

using fltexp::FE_TABLE;
using Paragraphs = std::span<const BlockParagraph>;

// The paragraphs from the one that holds the position.
Paragraphs From(Paragraphs paragraphs, std::uint32_t position) {
    const auto ends_before = [position](const BlockParagraph& paragraph) { return paragraph.end < position; };
    return {std::ranges::partition_point(paragraphs, ends_before), paragraphs.end()};
}

// Shrinks the control to whole paragraphs. False when it covers none and so can only enclose runs.
bool FitToParagraphs(SdtExtent& control, Paragraphs all) {
    Paragraphs covered = From(all, control.first);
    if (covered.empty()) return false;
    if (control.first != covered[0].first) {
        if (control.last <= covered[0].end || covered.size() == 1) return false;
        // One that covers neither paragraph whole keeps a start at which it is never opened.
        if (control.last >= covered[1].end) {
            covered = covered.subspan(1);
            control.first = covered[0].first;
        }
    }

    const Paragraphs rest = From(covered, control.last);
    // No run covers the terminator, which ends the last paragraph.
    if (!rest.empty() && rest[0].end <= control.last + (control.reaches_block_end ? 1 : 0)) {
        control.last = rest[0].end;
        return true;
    }
    if (rest.size() == covered.size()) return false;
    control.last = covered[covered.size() - rest.size() - 1].end;
    return true;
}

// True when that leaves exactly the range.
bool ClipTo(SdtExtent& control, std::uint32_t first, std::uint32_t last) {
    control.last = std::min(control.last, last);
    return control.first == first && control.last == last;
}

// Confines a control to the row or cell in which it starts, and ends it before a table that it does not cover.
void FitToTables(SdtExtent& control, const FE_TABLE* holder) {
    while (holder != nullptr) {
        const FE_TABLE* table = holder->FindChildAt(control.first);
        const auto place = table != nullptr ? table->FindCellAt(control.first) : std::nullopt;
        if (!place) {
            const FE_TABLE* at_end = holder->FindChildAt(control.last);
            if (at_end != nullptr && control.last != at_end->Last()) control.last = at_end->First() - 1;
            break;
        }
        ++control.depth;
        const bool is_row = control.type == FieldType::sdtRow;
        if (is_row && ClipTo(control, place->row.front().first, place->row.back().last)) return;
        if (ClipTo(control, place->cell->first, place->cell->last) && !is_row) return;
        holder = table;
    }
    control.type = FieldType::sdtBlock;
}

FieldType ControlTypeOf(std::u16string_view data) {
    const FieldType type = FieldTypeFromName(data.substr(0, data.find(u'\0')));
    return IsContentControl(type) ? type : FieldType::unknown;
}

}  // namespace

BlockControls FindContentControls(const HostTextBlock& block, const FieldWriter& fields, const FE_TABLE* tables) {
    BlockControls controls;
    std::unordered_set<std::uint16_t> seen;
    for (auto next = block.runs.begin(); next != block.runs.end();) {
        const BlockRun& first = *next;
        const std::uint16_t id = first.bag_id;
        next = std::find_if(next, block.runs.end(), [id](const BlockRun& run) { return run.bag_id != id; });
        const FieldType type = id == 0 ? FieldType::unknown : ControlTypeOf(fields.GenericFieldData(id));
        if (type == FieldType::unknown || !seen.insert(id).second) continue;

        const BlockRun& last = *(next - 1);
        SdtExtent control{.field_id = id,
                          .type = type,
                          .first = first.first,
                          .last = last.first + std::max<std::uint32_t>(last.length, 1) - 1,
                          .reaches_block_end = next == block.runs.end()};
        if (type != FieldType::sdtRun && FitToParagraphs(control, block.paragraphs)) {
            FitToTables(control, tables);
            controls.enclosing.push_back(control);
        } else {
            controls.around_runs.insert(id);
        }
    }
    return controls;
}

}  // namespace qn
