#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "import/properties/flag_set.h"
#include "import/properties/property_records.h"

namespace qn {

// Named after their elements and attributes.
enum class ParaFlag : std::uint8_t {
    keepNext,
    keepLines,
    pageBreakBefore,
    widowControl,
    bidi,
    beforeAutospacing,
    afterAutospacing,
};

struct TabStop {
    ST_TabJc kind = ST_TabJc::left;
    std::int16_t position = 0;  // twips, above 0
};

// A paragraph's stops in order of position. Every paragraph copies them, so they are held in place; the host shows 14,
// and those beyond the first kCapacity are dropped.
class TabStops {
public:
    static constexpr std::size_t kCapacity = 64;

    // Replaces the stop at that position, unless a list tab would; a stop of the kind "clear" removes it.
    void AddTabStop(TabStop stop);

    std::span<const TabStop> Stops() const { return {stops_.data(), count_}; }

private:
    std::array<TabStop, kCapacity> stops_{};
    std::uint8_t count_ = 0;
};

// What a sequence of w:tab does to TabStops: the last word on each position, in order of position.
class TabChanges {
public:
    void AddTabStop(TabStop stop);

    std::span<const TabStop> Stops() const { return stops_; }

private:
    std::vector<TabStop> stops_;
};

struct ParagraphProperties;

// The paragraph properties in force, as far as the host has a use for them. Lengths are in twips.
struct CParaFormat {
    static constexpr std::int32_t kSingleLine = 240;

    std::uint32_t style = 0;  // from 1
    bool in_table_cell = false;
    std::optional<ST_XAlign> frame_alignment;  // of w:framePr
    std::int32_t num_id = 0;                   // 0 is no list
    std::int32_t list_level = 0;
    BorderSet borders;
    Shading shading;
    TabStops tabs;
    std::int32_t space_before = 0;
    std::int32_t space_after = 0;
    std::int32_t line_spacing = kSingleLine;
    ST_LineSpacingRule line_rule = ST_LineSpacingRule::auto_;
    std::int32_t start_indent = 0;
    std::int32_t end_indent = 0;
    std::int32_t hanging_indent = 0;
    std::int32_t first_line_indent = 0;
    ST_Jc justification = ST_Jc::left;
    FlagSet<ParaFlag> flags{ParaFlag::widowControl};

    void ApplyParagraphPropertyTokens(const ParagraphProperties& properties);
};

// What a recorded w:pPr states. The fields are those of CParaFormat.
struct ParagraphProperties {
    std::optional<std::int32_t> num_id;
    std::optional<std::int32_t> list_level;
    BorderSet borders;
    std::optional<Shading> shading;
    TabChanges tabs;
    std::optional<std::int32_t> space_before;
    std::optional<std::int32_t> space_after;
    std::optional<std::int32_t> line_spacing;
    std::optional<ST_LineSpacingRule> line_rule;
    std::optional<std::int32_t> start_indent;
    std::optional<std::int32_t> end_indent;
    std::optional<std::int32_t> hanging_indent;
    std::optional<std::int32_t> first_line_indent;
    std::optional<ST_Jc> justification;
    FlagChanges<ParaFlag> flags;

    // Afterwards one replay does what replaying `base` and then these did. The size stays bounded.
    void MergeBase(const ParagraphProperties& base);
};

}  // namespace qn
