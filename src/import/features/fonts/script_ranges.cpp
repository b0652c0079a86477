/*
 * Maps a UTF-16 code unit to its slot rule through tables built at compile time. Units below 0x100
 * are read straight from kFirstPage, which holds the Latin-1 exceptions. For the others,
 * kRangeOfPage gives the range at the start of the page, and RuleOfRange walks on from there.
 */
#include "import/features/fonts/script_ranges.h"

#include <array>
#include <string_view>

namespace qn {
namespace {

using enum SlotRule;

struct ScriptRange {
    char16_t first = 0;  // the range lasts until the next one
    SlotRule rule = ascii;
};

// Must ascend from 0. Both halves of a surrogate pair fall into 0xD800 to 0xDFFF and so get the
// same rule.
constexpr auto kRanges = std::to_array<ScriptRange>({
    {0x0000, ascii},         {0x0080, hAnsi},    {0x0100, hintedChineseTextOrFont},
    {0x02B0, hinted},        {0x0500, hAnsi},    {0x0590, ascii},
    {0x07C0, hAnsi},         {0x1100, eastAsia}, {0x1200, hAnsi},
    {0x1E00, hintedChinese}, {0x1F00, hAnsi},    {0x2000, hinted},
    {0x27C0, hAnsi},         {0x2E80, hinted},   {0x2F00, eastAsia},
    {0x2FE0, hAnsi},         {0x2FF0, eastAsia}, {0x31A0, hAnsi},
    {0x3200, eastAsia},      {0x4DC0, hAnsi},    {0x4E00, eastAsia},
    {0x9FB0, hAnsi},         {0xA000, eastAsia}, {0xA4D0, hAnsi},
    {0xAC00, eastAsia},      {0xD7B0, hAnsi},    {0xD800, eastAsia},
    {0xE000, hinted},        {0xF900, eastAsia}, {0xFB00, hinted},
    {0xFB1D, ascii},         {0xFE00, hAnsi},    {0xFE30, eastAsia},
    {0xFE70, ascii},         {0xFEFF, hAnsi},    {0xFF00, eastAsia},
    {0xFFF0, hAnsi},
});

// The characters of Latin-1 that East Asian fonts have their own forms of: signs, and the vowels of pinyin.
constexpr std::u16string_view kEastAsianSigns =
    u"\u00A1\u00A4\u00A7\u00A8\u00AA\u00AD\u00AF\u00B0\u00B1\u00B2\u00B3\u00B4"
    u"\u00B6\u00B7\u00B8\u00B9\u00BA\u00BC\u00BD\u00BE\u00BF\u00D7\u00F7";
constexpr std::u16string_view kPinyinVowels =
    u"\u00E0\u00E1\u00E8\u00E9\u00EA\u00EC\u00ED\u00F2\u00F3\u00F9\u00FA\u00FC";

constexpr std::size_t kPageSize = 256;

// For each page of characters, the range that holds its first one.
constexpr auto kRangeOfPage = [] {
    std::array<std::uint8_t, kPageSize> table{};
    std::uint8_t range = 0;
    // The search needs no end test because the last range begins at 0xFFF0, past the start of the
    // last page, 0xFF00.
    for (std::size_t page = 0; page < table.size(); ++page) {
        while (kRanges[range + 1].first <= page * kPageSize) ++range;
        table[page] = range;
    }
    return table;
}();

// For 0x02B5, page 2 starts in the range of 0x0100; the next range begins at 0x02B0, so the walk
// takes one step and gives `hinted`.
constexpr SlotRule RuleOfRange(char16_t c) {
    std::size_t range = kRangeOfPage[c / kPageSize];
    while (range + 1 < kRanges.size() && kRanges[range + 1].first <= c) ++range;
    return kRanges[range].rule;
}

constexpr auto kFirstPage = [] {
    std::array<SlotRule, kPageSize> table{};
    for (std::size_t c = 0; c < table.size(); ++c) table[c] = RuleOfRange(static_cast<char16_t>(c));
    // Comes after the ranges are filled in, to override them: 0x00E9 goes from `hAnsi` to
    // `hintedChinese`.
    for (const char16_t c : kEastAsianSigns) table[c] = hinted;
    for (const char16_t c : kPinyinVowels) table[c] = hintedChinese;
    return table;
}();

}  // namespace

SlotRule SlotRuleOf(char16_t c) {
    return c < kFirstPage.size() ? kFirstPage[c] : RuleOfRange(c);
}

}  // namespace qn
