#pragma once

#include <cstdint>

namespace qn {

// When a character is shown in which font of a run that is not marked as complex script. The last three mean the East
// Asian font under a condition, and else the high-ANSI one.
enum class SlotRule : std::uint8_t {
    ascii,
    hAnsi,
    eastAsia,
    hinted,                   // the run's hint is eastAsia
    hintedChinese,            // and its East Asian language is Chinese
    hintedChineseTextOrFont,  // and either that language or its East Asian font is Chinese
};

SlotRule SlotRuleOf(char16_t c);

}  // namespace qn
