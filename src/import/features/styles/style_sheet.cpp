/*
 * Keeps the styles in reading order and, once they are all there, turns what each one says into
 * complete formats. Resolve links each style to its base by id, merges the properties down the
 * chains, applies them to the formats, then picks the defaults and numbers the styles for the
 * host. A StyleIndex is the position in the deque plus one, so styles may be appended but not
 * removed or reordered.
 */
#include "import/features/styles/style_sheet.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/numeric.h"
#include "base/text.h"

namespace qn {
namespace {

constexpr std::u16string_view kNormal = u"Normal";

// A style of unknown type may take any base. Otherwise both must have the same type, and numbering
// styles get no base at all.
bool MayBeBasedOn(const StyleRecord& style, const StyleRecord& base) {
    return !style.type || (style.type == base.type && style.type != ST_StyleType::numbering);
}

// The base must already be merged with its own base, or the grandparent's properties are lost. The
// bands are not merged.
void MergeBase(StyleRecord& style, const StyleRecord& base) {
    style.properties.paragraph.MergeBase(base.properties.paragraph);
    style.properties.run.MergeBase(base.properties.run);
}

// Runs after the merge, so that a background given by a base counts as given. Without one, the
// shading that came with the document defaults is dropped. A character style keeps the default
// paragraph format.
void FinishFormats(StyleRecord& style) {
    if (!style.IsCharacterStyle()) {
        style.para_format.ApplyParagraphPropertyTokens(style.properties.paragraph);
        if (!style.GivesBackground()) style.char_format.shading = {};
    }
    style.char_format.ApplyRunPropertyTokens(style.properties.run, ReplayMode::toggle);
}

}  // namespace

StyleIndex StyleSheet::FindStyleById(std::u16string_view id) const {
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? kNoStyle : found->second;
}

bool StyleSheet::ApplyParagraphStyle(StyleIndex index, CParaFormat& paragraph, CCharFormat& run) const {
    const StyleRecord* style = Find(index);
    if (!style || !(style->IsParagraphStyle() || style->type == ST_StyleType::table)) return false;
    paragraph = style->para_format;
    run = style->char_format;
    return true;
}

StyleRecord& StyleSheet::AddStyle(StyleRecord style) {
    StyleRecord& added = styles_.emplace_back(std::move(style));
    // The key is a view into the stored record, so it must be made after the move, and the id must
    // not change later. For a repeated id the first style stays the one that is found.
    by_id_.try_emplace(added.id, Count());
    return added;
}

// The order matters: merging needs the links, the formats need the merged properties, and the
// numbers need the default paragraph style. A style added here comes after FinishFormats, as its
// formats are already complete.
void StyleSheet::Resolve(const CParaFormat& default_paragraph, const CCharFormat& default_run) {
    LinkBases();
    MergeChains();
    for (StyleRecord& style : styles_) FinishFormats(style);
    ChooseDefaults();
    if (default_paragraph_ == kNoStyle) AddDefaultParagraphStyle(default_paragraph, default_run);
    NumberForHost();
}

void StyleSheet::LinkBases() {
    for (StyleRecord& style : styles_) {
        const StyleIndex base = style.based_on_id.empty() ? kNoStyle : FindStyleById(style.based_on_id);
        if (base != kNoStyle && MayBeBasedOn(style, At(base))) style.based_on = base;
    }
}

// Climbs each chain as far as it is new, then merges it from the top down. The style that closes a cycle loses its
// base.
void StyleSheet::MergeChains() {
    // Entry 0 belongs to kNoStyle and stays 0. A chain that ends without a base therefore never
    // looks like a cycle, as start is at least 1.
    std::vector<StyleIndex> reached_from(styles_.size() + 1, kNoStyle);
    std::vector<StyleRecord*> chain;
    for (StyleIndex start = 1; start <= Count(); ++start) {
        StyleIndex index = start;
        for (; index != kNoStyle && reached_from[index] == kNoStyle; index = At(index).based_on) {
            reached_from[index] = start;
            chain.push_back(&At(index));
        }
        // With bases 1 to 2, 2 to 3 and 3 to 2, the climb from 1 meets 2 again, so 3 loses its
        // base. Then 2 takes from 3, and 1 from 2. A climb that stops at a style of an earlier
        // start finds it already merged.
        if (reached_from[index] == start) chain.back()->based_on = kNoStyle;
        for (; !chain.empty(); chain.pop_back()) {
            if (const StyleRecord* base = Find(chain.back()->based_on)) MergeBase(*chain.back(), *base);
        }
    }
}

// Of several candidates the last wins.
void StyleSheet::ChooseDefaults() {
    StyleIndex normal = kNoStyle;
    for (StyleIndex index = 1; index <= Count(); ++index) {
        const StyleRecord& style = At(index);
        if (style.IsCharacterStyle() && style.is_default) default_character_ = index;
        if (style.IsParagraphStyle() && style.is_default) default_paragraph_ = index;
        if (style.IsParagraphStyle() && style.builtin_number == kNormalStyleNumber) normal = index;
    }
    // The built-in Normal style counts just when no paragraph style is marked as default.
    if (default_paragraph_ == kNoStyle) default_paragraph_ = normal;
}

void StyleSheet::AddDefaultParagraphStyle(const CParaFormat& paragraph, const CCharFormat& run) {
    std::unordered_set<std::u16string_view> names;
    for (const StyleRecord& style : styles_) names.insert(style.name);
    std::u16string name(kNormal);
    // If Normal is taken, Normal1 is tried, then Normal2, and so on. The id stays Normal; if
    // another style has it, lookups by id still find that one.
    for (int number = 1; names.contains(name); ++number) name = std::u16string(kNormal) + FormatInt(number);

    AddStyle({.id = std::u16string(kNormal), .name = std::move(name), .para_format = paragraph, .char_format = run});
    default_paragraph_ = Count();
}

void StyleSheet::NumberForHost() {
    std::size_t count = 0;
    for (StyleRecord& style : styles_) {
        if (style.GoesToHost()) style.host_style_id = Narrow<std::uint16_t>(++count);
    }
    // Needs a second pass, since the default paragraph style may come late. With a table style
    // first and the default paragraph style second, the latter gets 1, and so does the table
    // style.
    for (StyleRecord& style : styles_) {
        if (!style.GoesToHost()) style.host_style_id = HostStyleId(default_paragraph_);
    }
}

}  // namespace qn
