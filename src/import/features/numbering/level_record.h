#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/vocabulary/values.h"
#include "import/properties/char_format.h"
#include "import/properties/para_format.h"

namespace qn {

// One w:lvl.
struct LevelRecord {
    explicit LevelRecord(std::size_t level) : ilvl(level), restart_level(level) {}

    std::size_t ilvl = 0;
    std::int32_t start = 1;
    // The count starts again after a paragraph of one of the first so many levels.
    std::size_t restart_level = 0;
    ST_NumberFormat format = ST_NumberFormat::decimal;
    bool is_legal = false;  // shown as a decimal number, whatever the format
    std::uint8_t separator = '\t';
    std::u16string text;
    ParagraphProperties paragraph;
    RunProperties run;

    // The text in the host's terms; see level_text.h.
    std::optional<std::size_t> own_number;  // where the level's own placeholder begins
    bool follows_upper_number = false;
    std::u16string prefix;
    std::u16string suffix;

    ST_NumberFormat ShownFormat() const { return is_legal ? ST_NumberFormat::decimal : format; }
    bool IsNumbered() const {
        return ShownFormat() != ST_NumberFormat::bullet && ShownFormat() != ST_NumberFormat::none;
    }
};

}  // namespace qn
