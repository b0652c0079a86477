/*
 * Turns a host list format and its label font into an export level. ListLevelFromHost rejects
 * formats it has no level for, then LabelOf reduces the formatting to the fields by which labels
 * are compared. Fields that do not count for an item stay at their defaults, so that items
 * differing only there can share a level.
 */
#include "export/numbering/list_level.h"

#include <algorithm>

#include "export/font_list.h"
#include "hostdoc/text/string_table.h"

namespace qn {
namespace {

constexpr std::int32_t kDefaultHalfPoints = 24;
constexpr std::uint8_t kUnderlineBits = 0x07;

// A half-point is 10 twips. Adding 5 rounds halves up for the positive sizes passed here: 240
// gives 24 and 245 gives 25.
std::int32_t RoundToHalfPoints(std::int32_t twips) {
    return (twips + 5) / 10;
}

std::u16string Affix(std::uint16_t string_number, char16_t character, std::span<const std::u16string> strings) {
    if (string_number != 0) return std::u16string(StringAt(strings, string_number));
    return character > ListFormatRecord::kNoCharacter ? std::u16string(1, character) : std::u16string();
}

ListLabel LabelOf(const ListItem& item, ListIndents indents) {
    const ListFormatRecord& list = item.format.list;
    ListLabel label{
        .kind = list.kind,
        .separator = list.separator,
        .tab_indents = list.separator == '\t' ? indents : ListIndents{},
        .half_points = item.font.height < 0 ? RoundToHalfPoints(-item.font.height) : kDefaultHalfPoints,
        .color = item.color,
        .background = item.background,
        .bold = item.font.weight >= FontRec::kBold,
    };
    if (label.kind == HostListKind::bullet) {
        label.bullet = list.bullet_char != 0 ? list.bullet_char : kDefaultBullet;
        if (list.bullet_size > 0) label.half_points = RoundToHalfPoints(list.bullet_size);
        // Italic, strike-out, underline and affixes stay at their defaults, so bullets that differ
        // only in these compare equal.
        return label;
    }
    label.italic = item.font.italic != 0;
    label.strike_out = item.font.strike_out != 0;
    label.underline = static_cast<std::uint8_t>(item.font.underline) & kUnderlineBits;
    label.prefix = Affix(list.prefix_string, list.prefix_char, item.strings);
    label.suffix = Affix(list.suffix_string, list.suffix_char, item.strings);
    return label;
}

}  // namespace

std::optional<ExportListLevel> ListLevelFromHost(const ListItem& item, const FontList& fonts) {
    const ListFormatRecord& list = item.format.list;
    if (!list.IsList() || list.kind.Get() > HostListKind::lowerRoman) return std::nullopt;
    const bool is_bullet = list.kind == HostListKind::bullet;
    if (!is_bullet && list.level > kListLevelCount) return std::nullopt;

    const ListIndents indents{item.format.left_indent, item.format.first_line_indent};
    // Host levels count from 1, export levels from 0: 1 becomes 0 and 9 becomes 8. A level of 0 is
    // taken as 1, and a bullet deeper than 9 lands on 8.
    return ExportListLevel{
        .level = std::clamp<std::uint32_t>(list.level, 1, kListLevelCount) - 1,
        .label = LabelOf(item, indents),
        .indents = indents,
        .face = is_bullet ? kSymbolFace : fonts.RegisteredFace(item.font),
    };
}

}  // namespace qn
