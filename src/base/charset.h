#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qn {

inline constexpr std::uint8_t kAnsiCharset = 0;
inline constexpr std::uint8_t kDefaultCharset = 1;
inline constexpr std::uint8_t kSymbolCharset = 2;
inline constexpr std::uint8_t kMacCharset = 77;
inline constexpr std::uint8_t kMacShiftJisCharset = 78;
inline constexpr std::uint8_t kShiftJisCharset = 128;
inline constexpr std::uint8_t kHangulCharset = 129;
inline constexpr std::uint8_t kJohabCharset = 130;
inline constexpr std::uint8_t kGb2312Charset = 134;
inline constexpr std::uint8_t kBig5Charset = 136;
inline constexpr std::uint8_t kGreekCharset = 161;
inline constexpr std::uint8_t kTurkishCharset = 162;
inline constexpr std::uint8_t kVietnameseCharset = 163;
inline constexpr std::uint8_t kHebrewCharset = 177;
inline constexpr std::uint8_t kArabicCharset = 178;
inline constexpr std::uint8_t kBalticCharset = 186;
inline constexpr std::uint8_t kCyrillicCharset = 204;
inline constexpr std::uint8_t kThaiCharset = 222;
inline constexpr std::uint8_t kEastEuropeanCharset = 238;

// The font charset of a character-set name such as "Shift_JIS". Names of the ANSI charset give nothing.
std::optional<std::uint8_t> FontCharsetFromName(std::u16string_view name);

// The five bytes that Windows-1252 does not assign stand for themselves.
constexpr char16_t Cp1252ToUnicode(std::uint8_t byte) {
    constexpr char16_t kFrom0x80[] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return byte >= 0x80 && byte < 0xA0 ? kFrom0x80[byte - 0x80] : byte;
}

// The host tells right-to-left text by these charsets alone.
constexpr bool IsRightToLeftCharset(std::uint8_t charset) {
    return charset == kHebrewCharset || charset == kArabicCharset;
}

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
