/*
 * Splits a level's text pattern into the parts that the host can show, and builds labels as plain
 * text where numbers must be written out. AnalyzeLevelText comes first: it drops the placeholders
 * of deeper levels from the text and stores the place of the level's own number in that shortened
 * text. OutlinePrefix and UpperLabel rely on that place, and TextLabel on the shortened text.
 * UpperLabel and TextLabel share WithNumbers, which puts the formatted numbers into the pattern.
 */
#include "import/features/numbering/level_text.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "base/text.h"

namespace qn {
namespace {

constexpr std::size_t kPlaceholderLength = 2;

// The level whose placeholder begins at that place.
std::optional<std::size_t> PlaceholderAt(std::u16string_view text, std::size_t at) {
    // A percent sign without a digit from 1 to 9 after it is ordinary text. The result counts from
    // 0, so "%3" gives 2.
    if (at + 1 >= text.size() || text[at] != u'%' || text[at + 1] < u'1' || text[at + 1] > u'9') return std::nullopt;
    return text[at + 1] - u'1';
}

// Searches from the end: "%1.%2-" gives "-". Text without a placeholder comes back whole.
std::u16string_view AfterLastPlaceholder(std::u16string_view text) {
    for (std::size_t at = text.size(); at-- > 0;) {
        if (PlaceholderAt(text, at)) return text.substr(at + kPlaceholderLength);
    }
    return text;
}

// Empty when the level has no number of its own. The result is a view into `level.text`, so it
// lasts only as long as that text is unchanged.
std::u16string_view BeforeOwnNumber(const LevelRecord& level) {
    return std::u16string_view(level.text).substr(0, level.own_number.value_or(0));
}

// What one pass over a level's text finds.
struct Pattern {
    std::u16string text;  // without the placeholders of deeper levels
    bool has_placeholder = false;
    bool upper_number_first = false;
    std::optional<std::size_t> own_number;
    std::optional<std::size_t> next_number;  // the first one after the level's own
};

// Marks what a placeholder of the level or of one above it is, where the text kept so far ends.
void NotePlaceholder(Pattern& pattern, std::size_t level, std::size_t ilvl) {
    const std::size_t at = pattern.text.size();
    // Once the own number is found, any further placeholder, even a repeated own one, counts as a
    // next number, and the first of them is kept.
    if (pattern.own_number) {
        pattern.next_number = pattern.next_number.value_or(at);
    } else if (level == ilvl) {
        pattern.own_number = at;
    } else {
        pattern.upper_number_first = true;
    }
}

Pattern ReadPattern(std::u16string_view text, std::size_t ilvl) {
    Pattern pattern;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<std::size_t> level = PlaceholderAt(text, at);
        const std::u16string_view token = text.substr(at, level ? kPlaceholderLength : 1);
        at += token.size();
        if (level) {
            // Set for deeper levels too, so that a text such as "%3" at the first level is not
            // taken for one without numbers.
            pattern.has_placeholder = true;
            if (*level > ilvl) continue;  // a deeper level shows no number here
            // Must come before the token is appended, since the length of the text so far is the
            // position that it notes.
            NotePlaceholder(pattern, *level, ilvl);
        }
        pattern.text += token;
    }
    return pattern;
}

// The host cannot show another number after the level's own, so only one character is kept then.
std::u16string Suffix(const Pattern& pattern) {
    const std::size_t first = *pattern.own_number + kPlaceholderLength;
    if (!pattern.next_number) return pattern.text.substr(first);
    return pattern.text.substr(first, *pattern.next_number > first ? 1 : 0);
}

// A bullet shows one character; a longer text such as "179." is shown as it stands.
bool IsOneCharacter(std::u16string_view text) {
    // Two units count as one character when the first is a high surrogate.
    return text.size() == 1 || (text.size() == 2 && IsHighSurrogate(text[0]));
}

// a to z, then aa to zz, and so on.
std::u16string Letters(std::uint16_t number, char16_t first) {
    constexpr int kLetterCount = 26;
    // Zero is treated as 1. For 28 the index is 27, which gives two repeats of the second letter:
    // "bb".
    const int index = std::max<int>(number, 1) - 1;
    const auto repeats = static_cast<std::size_t>(index / kLetterCount + 1);
    return std::u16string(repeats, static_cast<char16_t>(first + index % kLetterCount));
}

std::u16string RomanNumber(std::uint16_t number, bool upper) {
    struct Numeral {
        int value;
        std::u16string_view text;
    };
    // Must run from large to small with the subtractive pairs in between, as the loop takes the
    // largest value that fits: 1994 gives "m", "cm", "xc", "iv". Zero gives an empty text, and
    // 4000 gives "mmmm".
    static constexpr std::array<Numeral, 13> kNumerals{{{1000, u"m"},
                                                        {900, u"cm"},
                                                        {500, u"d"},
                                                        {400, u"cd"},
                                                        {100, u"c"},
                                                        {90, u"xc"},
                                                        {50, u"l"},
                                                        {40, u"xl"},
                                                        {10, u"x"},
                                                        {9, u"ix"},
                                                        {5, u"v"},
                                                        {4, u"iv"},
                                                        {1, u"i"}}};
    std::u16string numerals;
    int rest = number;
    for (const Numeral& numeral : kNumerals) {
        for (; rest >= numeral.value; rest -= numeral.value) numerals += numeral.text;
    }
    return upper ? ToUpperAscii(numerals) : numerals;
}

}  // namespace

std::u16string LevelNumberText(LevelNumber shown) {
    switch (shown.kind) {
    case HostListKind::none: return {};
    case HostListKind::lowerLetter: return Letters(shown.number, u'a');
    case HostListKind::upperLetter: return Letters(shown.number, u'A');
    case HostListKind::lowerRoman: return RomanNumber(shown.number, false);
    case HostListKind::upperRoman: return RomanNumber(shown.number, true);
    default: return ToUtf16(std::to_string(shown.number));
    }
}

namespace {

std::u16string_view TextBeforeFirstNumber(std::u16string_view text) {
    std::size_t length = 0;
    while (length < text.size() && !PlaceholderAt(text, length)) ++length;
    return text.substr(0, length);
}

// The pattern with the numbers in place of their placeholders; a level without a number shows nothing.
std::optional<std::u16string> WithNumbers(std::u16string_view pattern, std::span<const LevelNumber> numbers) {
    std::u16string label;
    for (std::size_t at = 0; at < pattern.size();) {
        const std::optional<std::size_t> number = PlaceholderAt(pattern, at);
        if (!number) {
            label += pattern[at++];
            continue;
        }
        // A placeholder of a level beyond the given numbers is left out, and the text around it
        // stays.
        if (*number < numbers.size()) label += LevelNumberText(numbers[*number]);
        at += kPlaceholderLength;
    }
    // The limit is in UTF-16 units and applies to the finished label, as numbers can be longer
    // than their placeholders: "%1" becomes "xviii" for 18.
    if (label.size() > kMaxLabelLength) return std::nullopt;
    return label;
}

}  // namespace

void AnalyzeLevelText(LevelRecord& level) {
    // A bullet keeps its text as it is, placeholders included; BulletCharacter steps over them.
    if (level.format == ST_NumberFormat::bullet) {
        level.label = LevelLabel::bullet;
        return;
    }
    level.start = std::max(level.start, 1);

    Pattern pattern = ReadPattern(level.text, level.ilvl);
    if (pattern.own_number) {
        level.own_number = pattern.own_number;
        level.follows_upper_number = pattern.upper_number_first;
        // With an upper number in front, `prefix` stays empty, because the text before the own
        // number then holds placeholders. OutlinePrefix and UpperLabel deal with that text.
        if (!pattern.upper_number_first) level.prefix = pattern.text.substr(0, *pattern.own_number);
        level.suffix = Suffix(pattern);
        // A level of format "none" keeps the label `text`, even if its pattern names its own
        // number.
        if (level.Counts()) level.label = LevelLabel::number;
    } else if (!pattern.has_placeholder) {
        if (level.Counts() && IsOneCharacter(TrimSpaces(level.text))) level.label = LevelLabel::bullet;
        level.is_legal = false;
    }
    // Comes last, since Suffix still reads the pattern's text. `own_number` is a position in this
    // text, not in the one that it replaces.
    level.text = std::move(pattern.text);
}

// For "%1.-%2" below a level with the suffix ".", the text between the numbers is ".-", and "-" is
// left.
std::u16string_view OutlinePrefix(const LevelRecord& level, const LevelRecord& upper) {
    return AfterOverlap(upper.suffix, AfterLastPlaceholder(BeforeOwnNumber(level)));
}

// A level without its own number gives an empty label, not a missing one.
std::optional<std::u16string> UpperLabel(const LevelRecord& level, std::span<const LevelNumber> upper_numbers) {
    return WithNumbers(BeforeOwnNumber(level), upper_numbers);
}

std::optional<std::u16string> TextLabel(const LevelRecord& level, std::span<const LevelNumber> upper_numbers) {
    // This way out has no length limit and always gives a label, if perhaps an empty one: "Part
    // %1" gives "Part ".
    if (level.format == ST_NumberFormat::none) return std::u16string(TextBeforeFirstNumber(level.text));
    return WithNumbers(level.text, upper_numbers);
}

std::optional<char16_t> BulletCharacter(const LevelRecord& level) {
    // The step is a whole placeholder because the loop goes on only after one; the first other
    // character ends it. At the second level, "%1*" gives "*", while "%2*" gives nothing.
    for (std::size_t at = 0; at < level.text.size(); at += kPlaceholderLength) {
        const auto number = PlaceholderAt(level.text, at);
        if (!number) return level.text[at];
        if (number == level.ilvl) break;
    }
    return std::nullopt;
}

}  // namespace qn
