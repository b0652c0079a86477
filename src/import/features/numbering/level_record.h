#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/vocabulary/values.h"
#include "import/properties/char_format.h"
#include "import/properties/para_format.h"

namespace qn {

// What a level shows of its own: a number, a bullet, or text that holds no number of its own.
enum class LevelLabel { number, bullet, text };

// One w:lvl.
struct LevelRecord {
    explicit LevelRecord(std::size_t level) : ilvl(level), restart_level(level) {}

    std::size_t ilvl = 0;
    std::int32_t start = 1;
    // The count starts again after a paragraph of one of the first so many levels.
    std::size_t restart_level = 0;
    // How the level counts, and how the levels below show its number.
    ST_NumberFormat format = ST_NumberFormat::decimal;
    bool is_legal = false;  // the level shows its own number and those of the levels above as decimal ones
    std::uint8_t separator = '\t';
    std::u16string text;
    ParagraphProperties paragraph;
    RunProperties run;

    // The text in the host's terms; see level_text.h.
    LevelLabel label = LevelLabel::text;
    std::optional<std::size_t> own_number;  // where the level's own placeholder begins
    bool follows_upper_number = false;
    std::u16string prefix;
    std::u16string suffix;

    ST_NumberFormat ShownFormat() const { return is_legal ? ST_NumberFormat::decimal : format; }
    // Whether the level has a count, whatever its own label shows.
    bool Counts() const { return format != ST_NumberFormat::bullet && format != ST_NumberFormat::none; }
    bool IsNumbered() const { return label == LevelLabel::number; }
};

}  // namespace qn
