#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hostdoc/records/format_records.h"

namespace qn {

class FontList;

// A paragraph or paragraph style with a list format.
struct ListItem {
    const HostParaFormat& format;
    // The font and colours of the label: those of the paragraph's first run, or the style's.
    const FontRec& font;
    std::uint32_t color = kHostAutoColor;
    std::uint32_t background = kHostNoBackground;
    // The string list of the paragraph's block; for a style, that of the document.
    std::span<const std::u16string> strings;
};

struct ListIndents {
    std::int32_t left = 0;
    std::int32_t first_line = 0;

    auto operator<=>(const ListIndents&) const = default;
};

// What two list items must have in common to share a level.
struct ListLabel {
    HostListKind kind = HostListKind::decimal;
    std::uint8_t bullet = 0;
    std::uint8_t separator = '\t';
    ListIndents tab_indents;  // count only when a tab follows the label
    std::int32_t half_points = 0;
    std::uint32_t color = kHostAutoColor;
    std::uint32_t background = kHostNoBackground;
    bool bold = false;
    bool italic = false;
    bool strike_out = false;
    std::uint8_t underline = 0;
    std::u16string prefix;
    std::u16string suffix;

    auto operator<=>(const ListLabel&) const = default;
};

// One w:lvl.
struct ExportListLevel {
    std::uint32_t level = 0;
    std::uint32_t start = 1;
    ListLabel label;
    ListIndents indents;
    std::u16string_view face;
    std::u16string_view style_id;

    bool IsBullet() const { return label.kind == HostListKind::bullet; }
};

// Nothing for an unknown kind of list, and for a number deeper than the nine levels.
std::optional<ExportListLevel> ListLevelFromHost(const ListItem& item, const FontList& fonts);

}  // namespace qn
