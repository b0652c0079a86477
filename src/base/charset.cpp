/*
 * Looks a name up in one small table, at most twice: first with only its ASCII case folded, then
 * with its punctuation and spaces removed as well. The table is scanned in order, and a name that
 * fails both lookups gives nothing, so the caller has to choose a fallback.
 */
#include "base/charset.h"

#include <string>

#include "base/text.h"

namespace qn {
namespace {

struct CharsetName {
    std::u16string_view name;
    std::uint8_t charset;
};

// Names have to be in lowercase, because the key is lowered and then compared exactly.
constexpr CharsetName kCharsetNames[] = {
    {u"macintosh", 77},
    {u"x-mac-japanese", 78},
    {u"x-mac-korean", 79},
    {u"x-mac-chinesesimp", 80},
    {u"x-mac-chinesetrad", 81},
    {u"x-mac-hebrew", 83},
    {u"x-mac-arabic", 84},
    {u"x-mac-greek", 85},
    {u"x-mac-turkish", 86},
    {u"x-mac-thai", 87},
    {u"x-mac-ce", 88},
    {u"x-mac-cyrillic", 89},
    {u"shift_jis", 128},
    {u"shiftjis", 128},
    {u"ks_c-5601-1987", 129},
    {u"ks_c_5601-1987", 129},
    {u"ksc56011987", 129},
    {u"ks c-5601-1992", 130},
    {u"ksc56011992", 130},
    {u"johab", 130},
    {u"gbk", 134},
    {u"gb2312", 134},
    {u"big5", 136},
    {u"windows-1253", 161},
    {u"iso-8859-9", 162},
    {u"iso88599", 162},
    {u"windows-1254", 162},
    {u"windows-1258", 163},
    {u"windows-1255", 177},
    {u"windows-1256", 178},
    {u"windows-1257", 186},
    {u"windows-1251", 204},
    {u"windows-874", 222},
    {u"windows-1250", 238},
    {u"ibm437", 254},
    {u"ibm850", 255},
};

std::optional<std::uint8_t> FindCharset(std::u16string_view name) {
    for (const CharsetName& entry : kCharsetNames) {
        if (entry.name == name) return entry.charset;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> FontCharsetFromName(std::u16string_view name) {
    std::u16string key = ToLowerAscii(name);
    if (const auto charset = FindCharset(key)) return charset;
    // "Shift-JIS" misses as "shift-jis" and then matches "shiftjis", 128. "windows 1253" still
    // fails, since the table has no "windows1253".
    std::erase_if(key, [](char16_t unit) { return !IsAsciiLetter(unit) && !IsAsciiDigit(unit); });
    return FindCharset(key);
}

}  // namespace qn
