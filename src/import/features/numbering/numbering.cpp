#include "import/features/numbering/numbering.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include "base/charset.h"
#include "base/numeric.h"
#include "base/text.h"
#include "base/units.h"
#include "hostdoc/text/string_table.h"
#include "import/features/fonts/font_selector.h"
#include "import/features/fonts/font_table.h"
#include "import/features/numbering/level_text.h"
#include "import/features/numbering/symbol_encoding.h"
#include "import/properties/format_state.h"
#include "import/properties/run_committer.h"
#include "import/story.h"

namespace qn {
namespace {

constexpr std::int16_t kBulletAsLargeAsText = -1;
constexpr std::int32_t kLargestRomanNumber = 3999;

HostListKind KindOfNumber(ST_NumberFormat format) {
    switch (format) {
    case ST_NumberFormat::lowerLetter: return HostListKind::lowerLetter;
    case ST_NumberFormat::upperLetter: return HostListKind::upperLetter;
    case ST_NumberFormat::lowerRoman: return HostListKind::lowerRoman;
    case ST_NumberFormat::upperRoman: return HostListKind::upperRoman;
    default: return HostListKind::decimal;
    }
}

// A number that the host cannot show becomes 1.
void SetListKindAndStart(std::int32_t number, ST_NumberFormat number_format, ListFormatRecord& format) {
    const HostListKind kind = KindOfNumber(number_format);
    const bool is_roman = kind == HostListKind::lowerRoman || kind == HostListKind::upperRoman;
    const std::int32_t largest = is_roman ? kLargestRomanNumber : std::numeric_limits<std::uint16_t>::max();
    format.kind = kind;
    format.start = static_cast<std::uint16_t>(number >= 1 && number <= largest ? number : 1);
}

// 0 when the Symbol font has nothing like the character.
std::uint8_t SymbolCode(char16_t c, const FontRec& font) {
    if (!EqualNoCase(font.Face(), kSymbolFace)) return font.charset == kSymbolCharset ? 0 : SymbolCharFromUnicode(c);
    const int page = c & 0xFF00;
    return page == 0 || page == kSymbolFontPage ? static_cast<std::uint8_t>(c) : SymbolCharFromUnicode(c);
}

}  // namespace

void Numbering::BeginParagraph() {
    list_format_ = kNoList;
    label_strings_ = {};
}

void Numbering::ApplyNumbering() {
    story_.paragraph.number_written = true;
    const auto instance = definitions_.instances.find(formats_.paragraph.num_id);
    const auto ilvl = static_cast<std::uint32_t>(formats_.paragraph.list_level);
    if (instance == definitions_.instances.end() || ilvl >= kListLevelCount) return;
    const LevelRecord* level = instance->second.Level(ilvl);
    if (!level) return;

    formats_.paragraph.ApplyParagraphPropertyTokens(level->paragraph);
    ListLabelStrings strings;
    const ListFormatRecord format = FormatLevel(instance->second, *level, strings);
    if (format.IsList()) {
        list_format_ = format;
        label_strings_ = strings;
    }

    if (formats_.style_mode) return;
    if (format.IsList()) {
        story_.buffer.EnableListFormats();
    } else if (level->separator != ListFormatRecord::kNoCharacter) {
        story_.buffer.Append(level->separator);
    }
}

void Numbering::ResetNumberingCounters() {
    counters_ = {};
    sequences_ = {};
    open_levels_ = {};
}

ListFormatRecord Numbering::FormatLevel(const NumRecord& instance, const LevelRecord& level,
                                        ListLabelStrings& strings) {
    const ListCount count = counters_.Count(instance, level.ilvl);
    ListFormatRecord format = kNoList;
    format.level = static_cast<std::uint16_t>(level.ilvl + 1);
    format.separator = level.separator;
    if (count.restarts) format.flags |= ListFormatRecord::kRestart;
    if (level.IsNumbered()) {
        FormatNumber(instance, level, count, format, strings);
    } else {
        FormatLabelWithoutNumber(instance, level, format);
    }
    return format;
}

void Numbering::FormatNumber(const NumRecord& instance, const LevelRecord& level, const ListCount& count,
                             ListFormatRecord& format, ListLabelStrings& strings) {
    if (count.number) SetListKindAndStart(*count.number, level.ShownFormat(), format);
    const LabelPrefix prefix = ChoosePrefix(instance, level, count);
    format.flags |= prefix.is_outline ? ListFormatRecord::kOutline : ListFormatRecord::kNumbered;
    const Affix stored_prefix = StoreAffix(prefix.text);
    const Affix stored_suffix = StoreAffix(level.suffix);
    format.prefix_char = stored_prefix.character;
    format.suffix_char = stored_suffix.character;
    strings = {stored_prefix.string, stored_suffix.string};

    // The host shows the paragraph's own number, which Join then replaces with the first of its sequence.
    const LevelNumber own_number{format.start, format.kind};
    sequences_.Join(instance.abstract_id, level.ilvl, format);
    OpenLevel open{instance.abstract_id, &level, prefix.is_outline, HostLabel(level, prefix, own_number)};
    // The levels below close; most of them are closed already.
    for (OpenLevel& below : std::span(open_levels_).subspan(level.ilvl + 1)) {
        if (below.level != nullptr) below = {};
    }
    open_levels_[level.ilvl] = std::move(open);
}

// The host's outline shows the label of its last paragraph at the level above, then the level's own prefix. Where a
// reader of the source sees other numbers or other text there, those become the prefix of a plain item, unless that
// label is too long. A style has no paragraph above it, and a list without definition no count above.
Numbering::LabelPrefix Numbering::ChoosePrefix(const NumRecord& instance, const LevelRecord& level,
                                               const ListCount& count) const {
    const bool heads_outline = level.ilvl == 0 && instance.definition && instance.definition->is_outline;
    if (!level.follows_upper_number) return {level.prefix, heads_outline};
    if (formats_.style_mode || !instance.definition) return {std::u16string(Prefix(instance, level, count)), true};

    const UpperNumbers numbers = NumbersAbove(instance, level);
    const std::optional<std::u16string> seen = UpperLabel(level, std::span(numbers).first(level.ilvl));
    const OpenLevel& open = open_levels_[level.ilvl - 1];
    if (seen && open.level && open.list == instance.abstract_id && open.is_outline && open.label) {
        const std::u16string_view own = OutlinePrefix(level, *open.level);
        if (seen->starts_with(*open.label) && std::u16string_view(*seen).substr(open.label->size()) == own) {
            return {std::u16string(own), true};
        }
    }
    if (seen) return {*seen, false};
    return {std::u16string(Prefix(instance, level, count)), true};
}

// As the levels above show them in this level's text: counted, in their formats or as decimal ones.
Numbering::UpperNumbers Numbering::NumbersAbove(const NumRecord& instance, const LevelRecord& level) const {
    UpperNumbers numbers{};
    for (std::size_t upper = 0; upper < level.ilvl; ++upper) {
        const LevelRecord* shown = instance.Level(upper);
        if (!shown || !shown->Counts()) continue;
        ListFormatRecord upper_format;
        SetListKindAndStart(counters_.ShownNumber(instance, upper),
                            level.is_legal ? ST_NumberFormat::decimal : shown->format, upper_format);
        numbers[upper] = {upper_format.start, upper_format.kind};
    }
    return numbers;
}

// What the host will show: in an outline, the label of the paragraph above first. Nothing beyond kMaxLabelLength, so
// that deep outlines of long texts cost no more per paragraph.
std::optional<std::u16string> Numbering::HostLabel(const LevelRecord& level, const LabelPrefix& prefix,
                                                   LevelNumber own_number) const {
    std::u16string label;
    if (prefix.is_outline && level.ilvl > 0) {
        const std::optional<std::u16string>& upper = open_levels_[level.ilvl - 1].label;
        if (!upper) return std::nullopt;
        label = *upper;
    }
    label += prefix.text + LevelNumberText(own_number) + level.suffix;
    if (label.size() > kMaxLabelLength) return std::nullopt;
    return label;
}

// In an outline the host shows the label of the last paragraph of the level above first, whichever list that is of.
std::u16string_view Numbering::Prefix(const NumRecord& instance, const LevelRecord& level,
                                      const ListCount& count) const {
    std::u16string_view prefix = level.prefix;
    if (!level.follows_upper_number || formats_.style_mode) return prefix;

    const OpenLevel& open = open_levels_[level.ilvl - 1];
    const LevelRecord* upper = open.level && open.list != instance.abstract_id ? open.level : count.upper_override;
    if (!upper && instance.definition && &level != &instance.definition->Level(level.ilvl)) {
        upper = &instance.definition->Level(level.ilvl - 1);
    }
    if (upper && upper->own_number) return OutlinePrefix(level, *upper);

    // With no number in front of it, a dot has nothing to separate.
    if (!open.level && prefix.starts_with(u'.')) prefix.remove_prefix(1);
    return prefix;
}

// A text of one character stands in the list format itself; a longer one in the string list, once for every list
// format that shows it.
Numbering::Affix Numbering::StoreAffix(std::u16string_view text) {
    if (text.size() == 1) return {.character = text.front()};
    return {.string = strings_.Intern(text)};
}

// The level's run properties hold for the label alone.
void Numbering::FormatLabelWithoutNumber(const NumRecord& instance, const LevelRecord& level,
                                         ListFormatRecord& format) {
    runs_.CommitFormatRun();
    const CCharFormat text_format = formats_.run;
    const FontChoice text_font = font_selector_.LastChoice();
    formats_.run.ApplyRunPropertyTokens(level.run);

    if (level.label == LevelLabel::bullet) {
        if (const auto c = BulletCharacter(level)) SetBulletChar(*c, text_format.size, format);
    } else if (!formats_.style_mode) {
        const UpperNumbers numbers = NumbersAbove(instance, level);
        WriteLiteralLabel(TextLabel(level, std::span(numbers).first(level.ilvl)).value_or(u""));
    }

    formats_.run = text_format;
    font_selector_.SetLastChoice(text_font);
}

void Numbering::SetBulletChar(char16_t c, std::int32_t text_size, ListFormatRecord& format) {
    font_selector_.SelectFontForChar(kNeutralChar);
    font_selector_.SelectFontForChar(c);
    const std::uint8_t code = SymbolCode(c, fonts_[font_selector_.LastChoice().font].record);
    const bool has_own_size = code != 0 && formats_.run.size != text_size;
    format.kind = HostListKind::bullet;
    format.bullet_char = code != 0 ? code : kDefaultBullet;
    format.bullet_size = has_own_size ? Saturate<std::int16_t>(std::int64_t{formats_.run.size} * kTwipsPerHalfPoint)
                                      : kBulletAsLargeAsText;
}

// The host has no label without a number or bullet, so this one becomes text of the paragraph.
void Numbering::WriteLiteralLabel(std::u16string_view text) {
    for (const char16_t c : text) {
        if (c == kStoryEnd || c == kObjectAnchor || c == kParagraphEnd) continue;
        font_selector_.SelectFontForChar(c);
        story_.buffer.Append(c);
    }
    runs_.CommitFormatRun();
}

}  // namespace qn
