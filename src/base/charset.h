#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qn {

inline constexpr std::uint8_t kAnsiCharset = 0;
inline constexpr std::uint8_t kDefaultCharset = 1;
inline constexpr std::uint8_t kSymbolCharset = 2;
inline constexpr std::uint8_t kShiftJisCharset = 128;
inline constexpr std::uint8_t kHangulCharset = 129;
inline constexpr std::uint8_t kGb2312Charset = 134;
inline constexpr std::uint8_t kBig5Charset = 136;
inline constexpr std::uint8_t kHebrewCharset = 177;
inline constexpr std::uint8_t kArabicCharset = 178;

// The font charset of a character-set name such as "Shift_JIS". Names of the ANSI charset give nothing.
std::optional<std::uint8_t> FontCharsetFromName(std::u16string_view name);

// kHebrewCharset or kArabicCharset for a unit of those scripts, else 0.
constexpr std::uint8_t RtlCharsetOfChar(char16_t unit) {
    struct Range {
        char16_t first;
        char16_t last;
        std::uint8_t charset;
    };
    constexpr Range kRanges[] = {{0x0590, 0x05FF, kHebrewCharset}, {0x0600, 0x077F, kArabicCharset},
                                 {0x08A0, 0x08FF, kArabicCharset}, {0xFB1D, 0xFB4F, kHebrewCharset},
                                 {0xFB50, 0xFDFF, kArabicCharset}, {0xFE70, 0xFEFE, kArabicCharset}};
    for (const Range& range : kRanges) {
        if (unit < range.first) break;
        if (unit <= range.last) return range.charset;
    }
    return 0;
}

}  // namespace qn
