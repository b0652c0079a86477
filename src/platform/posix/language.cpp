/*
 * Translates between language tags and numeric language ids, and picks an ANSI code page for a
 * language. Both directions consult the same table of special spellings before they ask ICU, so
 * those entries survive a round trip. Between tag and number stands a zero-filled ICU locale id,
 * which uses underscores where tags use hyphens. An unknown language gives 0, an empty tag or the
 * default code page.
 */
#include "platform/language.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <array>
#include <new>
#include <optional>

namespace qn::platform {
namespace {

constexpr std::uint32_t kLanguageMask = 0xFFFF;
constexpr std::uint32_t kPrimaryLanguageMask = 0x3FF;
constexpr std::uint32_t kInvariantLanguage = 0x7F;

// A NUL-terminated locale id of ICU, such as "sr_Latn_RS".
using LocaleId = std::array<char, ULOC_FULLNAME_CAPACITY>;

// The languages that documents spell otherwise than ICU does.
struct Spelling {
    std::uint32_t lcid;
    std::u16string_view tag;
};
constexpr Spelling kSpellings[] = {{0x0404, u"zh-TW"}, {0x040A, u"es-ES_tradnl"}, {0x0803, u"ca-ES-valencia"},
                                   {0x0C04, u"zh-HK"}, {0x1004, u"zh-SG"},        {0x1404, u"zh-MO"}};

constexpr char16_t WithCase(char16_t unit, bool upper) {
    constexpr char16_t kCaseBit = u'a' - u'A';
    // ASCII letters differ between cases in this one bit. Digits and punctuation fall outside a to
    // z once it is set, and come back unchanged.
    const auto lower = static_cast<char16_t>(unit | kCaseBit);
    if (lower < u'a' || lower > u'z') return unit;
    return upper ? static_cast<char16_t>(lower - kCaseBit) : lower;
}

// ICU matches only its own letter case: a language in lower case, a script capitalised, the rest in upper case.
std::optional<LocaleId> ToLocaleId(std::u16string_view tag) {
    constexpr std::size_t kScriptLength = 4;
    LocaleId id{};
    // At least one zero must remain after the copied text to terminate it.
    if (tag.size() >= id.size()) return std::nullopt;
    for (std::size_t start = 0, end = 0; start < tag.size(); start = end + 1) {
        end = std::min(tag.find_first_of(u"-_", start), tag.size());
        for (std::size_t i = start; i < end; ++i) {
            if (tag[i] > u'z') return std::nullopt;
            // The position and length of a part decide its case: "ZH-hant-tw" becomes
            // "zh_Hant_TW". The check above keeps the cast to char lossless.
            id[i] = static_cast<char>(WithCase(tag[i], start != 0 && (i == start || end - start != kScriptLength)));
        }
        if (end < tag.size()) id[end] = '_';
    }
    return id;
}

std::optional<LocaleId> LocaleIdOf(std::uint32_t lcid) {
    const std::uint32_t primary = lcid & kPrimaryLanguageMask;
    if (primary == 0 || primary == kInvariantLanguage) return std::nullopt;
    LocaleId id{};
    UErrorCode status = U_ZERO_ERROR;
    // One byte is withheld from ICU, so the id stays terminated even when the result fills the
    // rest.
    uloc_getLocaleForLCID(lcid & kLanguageMask, id.data(), id.size() - 1, &status);
    return U_SUCCESS(status) ? std::optional(id) : std::nullopt;
}

}  // namespace

std::uint32_t LanguageTagToLcid(std::u16string_view tag) {
    const auto fold = [](char16_t unit) { return WithCase(unit, false); };
    for (const Spelling& spelling : kSpellings) {
        if (std::ranges::equal(tag, spelling.tag, {}, fold, fold)) return spelling.lcid;
    }
    const auto id = ToLocaleId(tag);
    if (!id) return 0;
    const std::uint32_t lcid = uloc_getLCID(id->data());
    // For a region that it does not know, ICU answers with the bare language.
    const bool fell_back = lcid <= kPrimaryLanguageMask && tag.find(u'-') != tag.npos && LocaleIdOf(lcid) != id;
    // A result without region bits is believed only if it converts back to the same id. If "en-XX"
    // gives 0x0009, that leads back to "en", not "en_XX", so the answer is 0.
    return fell_back ? 0 : lcid;
}

std::u16string LcidToLanguageTag(std::uint32_t lcid) {
    for (const Spelling& spelling : kSpellings) {
        // Only the low 16 bits name the language, so 0x00010404 also finds "zh-TW".
        if (spelling.lcid == (lcid & kLanguageMask)) return std::u16string(spelling.tag);
    }
    const auto id = LocaleIdOf(lcid);
    if (!id) return {};
    std::u16string tag(id->begin(), std::ranges::find(*id, '\0'));
    std::ranges::replace(tag, u'_', u'-');
    return tag;
}

CodePage AnsiCodePageOfLanguage(std::uint32_t lcid) {
    constexpr CodePage kHebrew = 1255;
    constexpr CodePage kArabic = 1256;
    const auto id = LocaleIdOf(lcid);
    if (!id) return AnsiCodePage();
    LocaleId full{};
    LocaleId script{};
    UErrorCode status = U_ZERO_ERROR;
    // The likely script is filled in first, because most ids do not name one: "he" becomes
    // "he_Hebr_IL".
    uloc_addLikelySubtags(id->data(), full.data(), full.size() - 1, &status);
    // ICU does nothing when `status` already holds an error, so a failure above leaves the script
    // empty and leads to the default code page.
    uloc_getScript(full.data(), script.data(), script.size() - 1, &status);
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    const std::string_view name = script.data();
    return name == "Hebr" ? kHebrew : name == "Arab" ? kArabic : AnsiCodePage();
}

}  // namespace qn::platform
