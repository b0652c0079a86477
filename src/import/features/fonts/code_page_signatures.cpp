/*
 * Relates code pages, signature bits, charsets and characters to one another. One table with a row
 * per code page is the source: its character lists are unrolled at compile time into an array of
 * bit sets, so that finding the pages of a character takes one index calculation. The searches by
 * charset and by bit walk the rows instead, and the probe asks the system which rows it supports.
 * The resulting sets can be intersected with each other and with a font's signature.
 */
#include "import/features/fonts/code_page_signatures.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "base/charset.h"
#include "platform/code_page.h"

namespace qn {
namespace {

// The characters of each code page among those that decide a charset, singly and as ranges.
constexpr std::u16string_view k1252Characters =
    u"\u00A0-\u00FF\u0152-\u0153\u0160-\u0161\u0178\u017D-\u017E\u0192\u02C6\u02DC\u2013-\u2014\u2018-\u201A"
    u"\u201C-\u201E\u2020-\u2022\u2026\u2030\u2039-\u203A\u20AC\u2122";
// In these lists a hyphen between two characters makes an inclusive range and is not itself a
// member. The lists overlap: U+00E9 is in those of 1252, 1250, 1254, 1256, 1257 and 1258, which
// gives it the bits 0x0001D3.
constexpr std::u16string_view k1250Characters =
    u"\u00A0\u00A4\u00A6-\u00A9\u00AB-\u00AE\u00B0-\u00B1\u00B4-\u00B8\u00BB\u00C1-\u00C2\u00C4\u00C7\u00C9\u00CB"
    u"\u00CD-\u00CE\u00D3-\u00D4\u00D6-\u00D7\u00DA\u00DC-\u00DD\u00DF\u00E1-\u00E2\u00E4\u00E7\u00E9\u00EB"
    u"\u00ED-\u00EE\u00F3-\u00F4\u00F6-\u00F7\u00FA\u00FC-\u00FD\u0102-\u0107\u010C-\u0111\u0118-\u011B\u0139-\u013A"
    u"\u013D-\u013E\u0141-\u0144\u0147-\u0148\u0150-\u0151\u0154-\u0155\u0158-\u015B\u015E-\u0165\u016E-\u0171"
    u"\u0179-\u017E\u02C7\u02D8-\u02D9\u02DB\u02DD\u2013-\u2014\u2018-\u201A\u201C-\u201E\u2020-\u2022\u2026\u2030"
    u"\u2039-\u203A\u20AC\u2122";
constexpr std::u16string_view k1251Characters =
    u"\u00A0\u00A4\u00A6-\u00A7\u00A9\u00AB-\u00AE\u00B0-\u00B1\u00B5-\u00B7\u00BB\u0401-\u040C\u040E-\u044F"
    u"\u0451-\u045C\u045E-\u045F\u0490-\u0491\u2013-\u2014\u2018-\u201A\u201C-\u201E\u2020-\u2022\u2026\u2030"
    u"\u2039-\u203A\u20AC\u2116\u2122";
// U+03B1 is here and in the list of 932, so it gets 0x020008. The final sigma U+03C2 is in this
// list alone and gets 0x000008.
constexpr std::u16string_view k1253Characters =
    u"\u00A0\u00A3-\u00A9\u00AB-\u00AE\u00B0-\u00B3\u00B5-\u00B7\u00BB\u00BD\u0192\u0384-\u0386\u0388-\u038A\u038C"
    u"\u038E-\u03A1\u03A3-\u03CE\u2013-\u2015\u2018-\u201A\u201C-\u201E\u2020-\u2022\u2026\u2030\u2039-\u203A\u20AC"
    u"\u2122";
constexpr std::u16string_view k1254Characters =
    u"\u00A0-\u00CF\u00D1-\u00DC\u00DF-\u00EF\u00F1-\u00FC\u00FF\u011E-\u011F\u0130-\u0131\u0152-\u0153\u015E-\u0161"
    u"\u0178\u0192\u02C6\u02DC\u2013-\u2014\u2018-\u201A\u201C-\u201E\u2020-\u2022\u2026\u2030\u2039-\u203A\u20AC"
    u"\u2122";
constexpr std::u16string_view k1255Characters =
    u"\u00A0-\u00A3\u00A5-\u00A9\u00AB-\u00B9\u00BB-\u00BF\u00D7\u00F7\u0192\u02C6\u02DC\u05B0-\u05B9\u05BB-\u05C3"
    u"\u05D0-\u05EA\u05F0-\u05F4\u200E-\u200F\u2013-\u2014\u2018-\u201A\u201C-\u201E\u2020-\u2022\u2026\u2030"
    u"\u2039-\u203A\u20AA\u20AC\u2122";
constexpr std::u16string_view k1256Characters =
    u"\u00A0\u00A2-\u00A9\u00AB-\u00B9\u00BB-\u00BE\u00D7\u00E0\u00E2\u00E7-\u00EB\u00EE-\u00EF\u00F4\u00F7\u00F9"
    u"\u00FB-\u00FC\u0152-\u0153\u0192\u02C6\u060C\u061B\u061F\u0621-\u063A\u0640-\u0652\u0679\u067E\u0686\u0688"
    u"\u0691\u0698\u06A9\u06AF\u06BA\u06BE\u06C1\u06D2\u200C-\u200F\u2013-\u2014\u2018-\u201A\u201C-\u201E"
    u"\u2020-\u2022\u2026\u2030\u2039-\u203A\u20AC\u2122";
constexpr std::u16string_view k1257Characters =
    u"\u00A0\u00A2-\u00A4\u00A6-\u00A9\u00AB-\u00B9\u00BB-\u00BE\u00C4-\u00C6\u00C9\u00D3\u00D5-\u00D8\u00DC\u00DF"
    u"\u00E4-\u00E6\u00E9\u00F3\u00F5-\u00F8\u00FC\u0100-\u0101\u0104-\u0107\u010C-\u010D\u0112-\u0113\u0116-\u0119"
    u"\u0122-\u0123\u012A-\u012B\u012E-\u012F\u0136-\u0137\u013B-\u013C\u0141-\u0146\u014C-\u014D\u0156-\u0157"
    u"\u015A-\u015B\u0160-\u0161\u016A-\u016B\u0172-\u0173\u0179-\u017E\u02C7\u02D9\u02DB\u2013-\u2014\u2018-\u201A"
    u"\u201C-\u201E\u2020-\u2022\u2026\u2030\u2039-\u203A\u20AC\u2122";
constexpr std::u16string_view k1258Characters =
    u"\u00A0-\u00C2\u00C4-\u00CB\u00CD-\u00CF\u00D1\u00D3-\u00D4\u00D6-\u00DC\u00DF-\u00E2\u00E4-\u00EB\u00ED-\u00EF"
    u"\u00F1\u00F3-\u00F4\u00F6-\u00FC\u00FF\u0102-\u0103\u0110-\u0111\u0152-\u0153\u0178\u0192\u01A0-\u01A1"
    u"\u01AF-\u01B0\u02C6\u02DC\u0300-\u0301\u0303\u0309\u0323\u2013-\u2014\u2018-\u201A\u201C-\u201E\u2020-\u2022"
    u"\u2026\u2030\u2039-\u203A\u20AB-\u20AC\u2122";
constexpr std::u16string_view k874Characters =
    u"\u00A0\u0E01-\u0E3A\u0E3F-\u0E5B\u2013-\u2014\u2018-\u2019\u201C-\u201D\u2022\u2026\u20AC";
constexpr std::u16string_view k932Characters =
    u"\u00A7-\u00A8\u00B0-\u00B1\u00B4\u00B6\u00D7\u00F7\u0391-\u03A1\u03A3-\u03A9\u03B1-\u03C1\u03C3-\u03C9\u0401"
    u"\u0410-\u044F\u0451\u2010\u2015\u2018-\u2019\u201C-\u201D\u2020-\u2021\u2025-\u2026\u2030\u2032-\u2033\u203B"
    u"\u2116";

struct CodePageSignature {
    platform::CodePage code_page = 0;
    CodePageBits bit = 0;
    std::uint8_t charset = 0;
    // Empty in the rows that list no characters. Such a page adds nothing to the character table
    // and is found by charset or bit alone.
    std::u16string_view characters;
};

// The order of the rows matters to FirstCharsetAmong, which takes the first match; Latin 1 stands
// at the head. Each row needs a charset of its own, since a search by charset stops at the first
// row that fits.
constexpr std::array<CodePageSignature, 15> kCodePageSignatures{{
    {1252, kLatin1CodePageBit, kAnsiCharset, k1252Characters},
    {1250, 0x000002, kEastEuropeanCharset, k1250Characters},
    {1251, 0x000004, kCyrillicCharset, k1251Characters},
    {1253, 0x000008, kGreekCharset, k1253Characters},
    {1254, 0x000010, kTurkishCharset, k1254Characters},
    {1255, 0x000020, kHebrewCharset, k1255Characters},
    {1256, 0x000040, kArabicCharset, k1256Characters},
    {1257, 0x000080, kBalticCharset, k1257Characters},
    {1258, 0x000100, kVietnameseCharset, k1258Characters},
    {874, 0x010000, kThaiCharset, k874Characters},
    {932, 0x020000, kShiftJisCharset, k932Characters},
    {936, 0x040000, kGb2312Charset},
    {949, 0x080000, kHangulCharset},
    {950, 0x100000, kBig5Charset},
    {1361, 0x200000, kJohabCharset},
}};

// Those characters lie in three blocks: the alphabets up to Arabic, Thai, and punctuation with signs.
constexpr std::size_t kAlphabetCount = 0x0700;
constexpr char16_t kFirstThai = 0x0E00;
constexpr std::size_t kThaiCount = 0x0080;
constexpr char16_t kFirstSign = 0x2000;
constexpr std::size_t kSignCount = 0x0130;

// Packs the three blocks into one range of 0x08B0 indexes. Below a block the subtraction turns
// negative and wraps to a huge std::size_t, so one comparison tests both ends. U+0E01 gives
// 0x0701, U+2013 gives 0x0793, and U+0800 lies in no block and gives nothing.
constexpr std::optional<std::size_t> TableIndexOf(char16_t c) {
    if (c < kAlphabetCount) return c;
    if (const std::size_t offset = c - kFirstThai; offset < kThaiCount) return kAlphabetCount + offset;
    if (const std::size_t offset = c - kFirstSign; offset < kSignCount) return kAlphabetCount + kThaiCount + offset;
    return std::nullopt;
}

constexpr auto kCharCodePageBits = [] {
    std::array<CodePageBits, kAlphabetCount + kThaiCount + kSignCount> table{};
    for (const CodePageSignature& signature : kCodePageSignatures) {
        const std::u16string_view list = signature.characters;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const char16_t first = list[i];
            // Moves i to the end of a range, so that list[i] is the last character to set in
            // either case; for a single character the loop below runs once. U+00A6, hyphen, U+00A9
            // sets four characters.
            if (i + 1 < list.size() && list[i + 1] == u'-') i += 2;
            // A listed character outside the three blocks would dereference an empty optional. A
            // constant expression does not permit that, so the build fails until the blocks are
            // widened.
            for (char16_t c = first; c <= list[i]; ++c) table[*TableIndexOf(c)] |= signature.bit;
        }
    }
    return table;
}();

}  // namespace

CodePageBits CharCodePageBits(char16_t c) {
    const auto index = TableIndexOf(c);
    return index ? kCharCodePageBits[*index] : 0;
}

// The symbol charset, for example, has no row and gives 0, which matches nothing when masked with
// other bits.
CodePageBits CodePageBitOfCharset(std::uint8_t charset) {
    const auto row = std::ranges::find(kCodePageSignatures, charset, &CodePageSignature::charset);
    return row == kCodePageSignatures.end() ? 0 : row->bit;
}

// With 0x000006 the row of 1250 comes before that of 1251, so the answer is the East European
// charset.
std::uint8_t FirstCharsetAmong(CodePageBits bits) {
    for (const CodePageSignature& signature : kCodePageSignatures) {
        if ((bits & signature.bit) != 0) return signature.charset;
    }
    return kAnsiCharset;
}

SystemCodePages ProbeCodePages() {
    SystemCodePages system;
    for (const CodePageSignature& signature : kCodePageSignatures) {
        // Skipping a page here also keeps it from becoming the ANSI bit, so ansi is either part of
        // supported or 0. It stays 0 when the system's ANSI page has no row, as with UTF-8.
        if (!platform::IsValidCodePage(signature.code_page)) continue;
        system.supported |= signature.bit;
        if (signature.code_page == platform::AnsiCodePage()) system.ansi = signature.bit;
    }
    return system;
}

}  // namespace qn
