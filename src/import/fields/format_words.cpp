/*
 * Maps the word after a \* switch to one canonical spelling, and that spelling to a numbering kind
 * of the host. MapNumberFormatWord tries the word as written, then folded to ASCII capitals, and
 * at last uses its first letter to recover the case that folding lost. NumberFormatOfWord compares
 * exact spellings, so it has to be given the result of that step. MapNumberFormat stands apart and
 * translates the format of a section directly.
 */
#include "import/fields/format_words.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/text.h"

namespace qn {
namespace {

using Word = std::u16string_view;

// The case of these words chooses the case of the number.
constexpr Word kUpperLetter = u"ALPHABETIC";
constexpr Word kLowerLetter = u"alphabetic";
constexpr Word kUpperRoman = u"Roman";
constexpr Word kLowerRoman = u"roman";

// clang-format off
constexpr auto kNumberFormatWords = std::to_array<Word>({
    u"AIUEO", kUpperLetter, u"ARABICABJAD", u"ARABICALPHA", u"Arabic", u"ArabicDash", u"CHINESENUM1", u"CHINESENUM2",
    u"CHINESENUM3", u"CHOSUNG", u"CIRCLENUM", u"CardText", u"DBCHAR", u"DBNUM1", u"DBNUM2", u"DBNUM3", u"DBNUM4",
    u"GANADA", u"GB1", u"GB2", u"GB3", u"GB4", u"HEBREW1", u"HEBREW2", u"HINDIARABIC", u"HINDICARDTEXT",
    u"HINDILETTER1", u"HINDILETTER2", u"Hex", u"IROHA", u"KANJINUM1", u"KANJINUM2", u"KANJINUM3", u"OrdText",
    u"Ordinal", kUpperRoman, u"SBCHAR", u"THAIARABIC", u"THAICARDTEXT", u"THAILETTER", u"VIETCARDTEXT", u"ZODIAC1",
    u"ZODIAC2", u"ZODIAC3", kLowerLetter, kLowerRoman,
});

// The choice of table matters, not just the spelling: NumberFormatOfWord gives nothing for a word
// listed here, which lets FieldNumberFormat go on to the next switch, and decimal for a word it
// does not know.
constexpr auto kTextFormatWords = std::to_array<Word>({
    u"BAHTTEXT", u"CHARFORMAT", u"Caps", u"DollarText", u"FirstCap", u"Lower", u"MERGEFORMAT", u"Upper",
});
// clang-format on

struct Spelling {
    Word upper_case;  // ASCII letters only are folded
    Word canonical;
};

// The canonical side must match an entry of the two tables above exactly, or NumberFormatOfWord
// would take a text format for a number. Words that are all capitals there, such as MERGEFORMAT,
// need no English row, since FindInAnyCase looks the folded word up in those tables first. The
// search is linear, so the order of rows is free.
constexpr auto kFieldFormatKeywords = std::to_array<Spelling>({
    {u"ALLEINITIAL", u"Caps"},
    {u"ALPHABETISCH", kUpperLetter},
    {u"ARABE", u"Arabic"},
    {u"ARABIC", u"Arabic"},
    {u"ARABICDASH", u"ArabicDash"},
    {u"ARABISCH", u"Arabic"},
    {u"CAPS", u"Caps"},
    {u"CARDTEXT", u"CardText"},
    {u"COMFORMATO", u"MERGEFORMAT"},
    {u"DOLLARTEXT", u"DollarText"},
    {u"FIRSTCAP", u"FirstCap"},
    {u"FORMATVERBINDEN", u"MERGEFORMAT"},
    {u"FUSIONFORMAT", u"MERGEFORMAT"},
    {u"GROSSBUCHSTABEN", u"Upper"},
    {u"GRO\u00DFSCHRIFT", u"Upper"},
    {u"GRUNDTEXT", u"CardText"},
    {u"HEX", u"Hex"},
    {u"INITIAL", u"Caps"},
    {u"KLEINBUCHSTABEN", u"Lower"},
    {u"KLEINSCHRIFT", u"Lower"},
    {u"LOWER", u"Lower"},
    {u"MIN\u00DAS", u"Lower"},
    {u"ORDINAL", u"Ordinal"},
    {u"ORDNUNGSZAHL", u"Ordinal"},
    {u"ORDTEXT", u"OrdText"},
    {u"ROMAN", kUpperRoman},
    {u"R\u00D6MISCH", kUpperRoman},
    {u"SATZANFANGGROSS", u"FirstCap"},
    {u"UPPER", u"Upper"},
    {u"W\u00C4HRUNGSTEXT", u"DollarText"},
    {u"ZEICHENFORMAT", u"CHARFORMAT"},
});

constexpr Word kGermanLowerRoman = u"r\u00F6misch";

std::optional<Word> FindCanonical(Word word) {
    if (const auto found = std::ranges::find(kNumberFormatWords, word); found != kNumberFormatWords.end())
        return *found;
    if (const auto found = std::ranges::find(kTextFormatWords, word); found != kTextFormatWords.end()) return *found;
    return std::nullopt;
}

// The folded string is local, but the result views a literal of the tables and stays valid. For
// example, "arabic" is folded to "ARABIC", which is no canonical word, and the keyword table turns
// it into "Arabic".
std::optional<Word> FindInAnyCase(Word word) {
    const std::u16string upper_case = ToUpperAscii(word);
    if (const auto canonical = FindCanonical(upper_case)) return canonical;
    const auto found = std::ranges::find(kFieldFormatKeywords, Word(upper_case), &Spelling::upper_case);
    if (found == kFieldFormatKeywords.end()) return std::nullopt;
    return found->canonical;
}

}  // namespace

std::optional<Word> MapNumberFormatWord(Word word) {
    // The exact match comes first because "roman" and "Roman" differ in meaning, and folding would
    // make them equal.
    if (const auto canonical = FindCanonical(word)) return canonical;
    if (word == kGermanLowerRoman) return kLowerRoman;

    const auto canonical = FindInAnyCase(word);
    // "alphabetisch" folds to a keyword for the capital form; its small first letter turns the
    // result into "alphabetic". "Alphabetisch" keeps the capital form.
    if (canonical == kUpperLetter && word.starts_with(u'a')) return kLowerLetter;
    if (canonical == kUpperRoman && word.starts_with(u'r')) return kLowerRoman;
    return canonical;
}

std::optional<HostListKind> NumberFormatOfWord(Word canonical) {
    if (canonical == kUpperLetter) return HostListKind::upperLetter;
    if (canonical == kLowerLetter) return HostListKind::lowerLetter;
    if (canonical == kUpperRoman) return HostListKind::upperRoman;
    if (canonical == kLowerRoman) return HostListKind::lowerRoman;
    // "Upper" gives nothing here, while "Hex" passes on and becomes decimal.
    if (std::ranges::count(kTextFormatWords, canonical) != 0) return std::nullopt;
    return HostListKind::decimal;
}

// Unlike NumberFormatOfWord, this has an answer for every format, and bullets have a kind of their
// own.
HostListKind MapNumberFormat(ST_NumberFormat format) {
    switch (format) {
    case ST_NumberFormat::upperRoman: return HostListKind::upperRoman;
    case ST_NumberFormat::lowerRoman: return HostListKind::lowerRoman;
    case ST_NumberFormat::upperLetter: return HostListKind::upperLetter;
    case ST_NumberFormat::lowerLetter: return HostListKind::lowerLetter;
    case ST_NumberFormat::bullet: return HostListKind::bullet;
    default: return HostListKind::decimal;
    }
}

}  // namespace qn
