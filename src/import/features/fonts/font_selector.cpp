/*
 * Picks font, charset and language for text as it arrives and splits the text into runs where the
 * pick changes. A character leads to a font slot, the slot to a font and a language, and these,
 * with the character and the run's direction, to a charset. The last choice is remembered: a
 * change commits the pending text, and spaces and punctuation lean on it to avoid a split. A
 * caller must therefore select before it appends.
 */
#include "import/features/fonts/font_selector.h"

#include "base/charset.h"
#include "import/features/fonts/font_table.h"
#include "import/features/fonts/script_ranges.h"
#include "import/features/theme/theme.h"
#include "import/properties/format_state.h"
#include "import/properties/run_committer.h"
#include "import/story.h"
#include "platform/language.h"

namespace qn {
namespace {

constexpr char16_t kFirstNonAscii = 0x80;
constexpr char16_t kFirstCodePageSpecific = 0xA0;

bool IsChinese(std::uint16_t language) {
    constexpr std::uint16_t kTaiwan = 0x0404;
    constexpr std::uint16_t kMainland = 0x0804;
    return language == kTaiwan || language == kMainland;
}

std::optional<std::uint8_t> RightToLeftCharsetOfLanguage(std::uint16_t language) {
    constexpr std::uint16_t kPrimaryMask = 0x03FF;
    constexpr std::uint16_t kArabic = 0x01;
    constexpr std::uint16_t kHebrew = 0x0D;
    constexpr std::uint16_t kPersian = 0x29;
    constexpr platform::CodePage kHebrewPage = 1255;
    constexpr platform::CodePage kArabicPage = 1256;

    if (!NamesLanguage(language)) return std::nullopt;
    // 0x0401 masks to 0x01 and is Arabic. Urdu, 0x0420, masks to 0x20, matches no case and is
    // settled by its ANSI code page, 1256.
    switch (language & kPrimaryMask) {
    case kArabic:
    case kPersian: return kArabicCharset;
    case kHebrew: return kHebrewCharset;
    default: break;
    }
    switch (platform::AnsiCodePageOfLanguage(language)) {
    case kArabicPage: return kArabicCharset;
    case kHebrewPage: return kHebrewCharset;
    default: return std::nullopt;
    }
}

}  // namespace

FontSelector::FontSelector(const Story& story, const FormatState& formats, const FontTable& fonts, const Theme& theme,
                           RunCommitter& runs)
    : story_(story), formats_(formats), fonts_(fonts), theme_(theme), runs_(runs) {}

void FontSelector::SelectFontForChar(char16_t c) {
    const FontChoice choice = Choose(c);
    if (choice == last_) return;
    // The commit comes before last_ changes, so that LastChoice still names the font of the
    // pending text while it runs.
    runs_.CommitFormatRun();
    last_ = choice;
}

std::size_t FontSelector::SelectFontForText(std::u16string_view text) {
    SelectFontForChar(text.front());

    // All ASCII characters get the same choice, so one of them answers for the rest.
    bool holds_for_ascii = text.front() < kFirstNonAscii;
    std::size_t count = 1;
    // Choose reads last_ without changing it, so the whole text is tested against the choice for
    // its first character. In U+00E9 followed by "abc", the a is tested, and if it fits, b and c
    // are skipped.
    for (; count < text.size(); ++count) {
        const bool is_ascii = text[count] < kFirstNonAscii;
        if (is_ascii && holds_for_ascii) continue;
        if (Choose(text[count]) != last_) break;
        holds_for_ascii |= is_ascii;
    }
    return count;
}

FontChoice FontSelector::Choose(char16_t c) const {
    const CCharFormat& run = formats_.run;
    const FontSlot slot = SlotOf(c);

    FontChoice choice{.font = theme_.ResolveFont(run.Font(slot)), .language = run.language};
    if (slot == FontSlot::eastAsia) choice.language = run.language_east_asia;
    if (slot == FontSlot::cs) choice.language = run.language_bidi;

    // A character of a right-to-left script settles the charset itself, whatever the font or the
    // direction of the run.
    if (const std::uint8_t script = RtlCharsetOfChar(c)) {
        choice.charset = script;
        return choice;
    }

    choice.charset = CharsetInFont(choice, c);
    if (run.flags.Has(RunFlag::rtl)) {
        if (!formats_.style_mode && !IsRightToLeftCharset(choice.charset) && choice.charset != kSymbolCharset) {
            choice.charset = RightToLeftCharset(choice.language);
        }
    } else if (IsRightToLeftCharset(choice.charset)) {
        // A space after a Hebrew word can get here with the charset it took over from that word.
        // kForcedAnsi marks ANSI text in a font whose own charset is right-to-left; in other fonts
        // the plain ANSI charset will do.
        const bool font_is_right_to_left = IsRightToLeftCharset(fonts_[choice.font].record.charset);
        choice.charset = font_is_right_to_left ? FontChoice::kForcedAnsi : kAnsiCharset;
    }
    return choice;
}

FontSlot FontSelector::SlotOf(char16_t c) const {
    const CCharFormat& run = formats_.run;
    if (run.IsComplexScript()) return FontSlot::cs;

    const SlotRule rule = SlotRuleOf(c);
    if (rule == SlotRule::ascii) return FontSlot::ascii;
    if (rule == SlotRule::eastAsia) return FontSlot::eastAsia;
    // What passes this line is ambiguous and has an East Asian hint: the rule, the language and at
    // last the charset of the East Asian font decide.
    if (rule == SlotRule::hAnsi || run.font_hint != ST_Hint::eastAsia) return FontSlot::hAnsi;
    if (rule == SlotRule::hinted || IsChinese(run.language_east_asia)) return FontSlot::eastAsia;
    if (rule == SlotRule::hintedChinese) return FontSlot::hAnsi;

    const std::uint8_t charset = fonts_[theme_.ResolveFont(run.Font(FontSlot::eastAsia))].record.charset;
    return charset == kGb2312Charset || charset == kBig5Charset ? FontSlot::eastAsia : FontSlot::hAnsi;
}

// Spaces and punctuation keep the charset of the text before them, so that they do not split its run.
std::uint8_t FontSelector::CharsetInFont(const FontChoice& choice, char16_t c) const {
    const std::uint8_t own = fonts_[choice.font].record.charset;
    // The last charset carries over within the same font and language, and not before a first
    // choice exists.
    const bool continues =
        choice.font == last_.font && choice.language == last_.language && last_.charset != FontChoice::kNoCharset;
    if (own == kAnsiCharset && c >= kFirstCodePageSpecific) return CharsetForChar(choice.font, c);
    return continues ? last_.charset : own;
}

// An ANSI font may cover other code pages too. Of those that hold the character, the one in use is preferred, then
// Latin 1, then the system's.
std::uint8_t FontSelector::CharsetForChar(std::uint32_t font, char16_t c) const {
    const FontEntry& entry = fonts_[font];
    // A page must hold the character, be supported by the system and be claimed by the font. For
    // U+00E9 that may leave 0x000003: text already in the East European charset of this font stays
    // there, other text becomes ANSI.
    const CodePageBits candidates = CharCodePageBits(c) & code_pages_.supported & entry.signature.code_pages[0];
    if (candidates == 0 || !entry.IsSignatureKnown()) return kAnsiCharset;
    if (font == last_.font && (candidates & CodePageBitOfCharset(last_.charset)) != 0) return last_.charset;
    if ((candidates & kLatin1CodePageBit) != 0) return kAnsiCharset;
    return FirstCharsetAmong((candidates & code_pages_.ansi) != 0 ? code_pages_.ansi : candidates);
}

// For a character of neither script, such as a digit, in a right-to-left run.
std::uint8_t FontSelector::RightToLeftCharset(std::uint16_t language) const {
    auto [known, is_new] = charset_of_language_.try_emplace(language);
    // An empty answer is kept too, so a language without such a charset is looked up once.
    if (is_new) known->second = RightToLeftCharsetOfLanguage(language);
    if (known->second) return *known->second;

    const CTextBuffer& buffer = story_.buffer;
    // The length test makes sure that the current paragraph has committed text, so that the last
    // run belongs to it. Without such text Arabic is assumed.
    const bool follows_hebrew = buffer.CommittedLength() > buffer.LastParagraphEnd() &&
                                buffer.Content().runs.Formats().At(buffer.LastRun()->format).charset == kHebrewCharset;
    return follows_hebrew ? kHebrewCharset : kArabicCharset;
}

}  // namespace qn
