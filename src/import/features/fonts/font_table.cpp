/*
 * Keeps the fonts as a list and hands out positions in it. Names are matched without regard to
 * ASCII case through families, each of which remembers its first entry per charset, while
 * spellings already looked up have a shortcut. New entries pass through one commit step that
 * validates the record, probes for a missing signature and registers the family.
 */
#include "import/features/fonts/font_table.h"

#include <algorithm>
#include <string>

#include "base/charset.h"
#include "base/numeric.h"
#include "base/units.h"
#include "import/features/fonts/known_fonts.h"

namespace qn {

FontEntry::FontEntry(std::u16string_view face)
    : record{.height = -10 * kTwipsPerPoint, .weight = FontRec::kRegular, .quality = FontRec::kProofQuality} {
    SetFace(face);
}

bool FontEntry::IsSignatureKnown() const {
    constexpr platform::FontSignature kNone;
    // Both parts have to be filled; a signature with one of them empty still counts as unknown.
    return signature.unicode_subsets != kNone.unicode_subsets && signature.code_pages != kNone.code_pages;
}

std::uint32_t FontTable::FindOrAddFont(std::u16string_view face) {
    if (const auto known = by_name_.find(face); known != by_name_.end()) return known->second;

    const Family* family = FindFamily(face);
    // A new spelling of a known family, such as "SANS" after "Sans", shares its first index. The
    // list is not empty, as CommitFontEntry adds to it when it creates a family.
    const std::uint32_t index = family ? family->firsts.front() : CommitFontEntry(FontEntry(face));
    by_name_.emplace(face, index);
    return index;
}

std::uint32_t FontTable::FindOrAddCurrentFont(const FontEntry& font) {
    if (const Family* family = FindFamily(font.record.Face())) {
        for (const std::uint32_t index : family->firsts) {
            FontRec& record = entries_[index].record;
            if (record.charset != font.record.charset) continue;
            if (record.pitch_and_family == 0) record.pitch_and_family = font.record.pitch_and_family;
            return index;
        }
    }
    return CommitFontEntry(font);
}

// Answers the index plus 1, unlike the other lookups: entry 0 gives 1. An entry with the symbol or
// the wanted charset is preferred, then the family's latest ANSI entry, then its first.
std::uint32_t FontTable::FindOrAddSymbolFont(std::u16string_view face) {
    const FontEntry font(face);
    FontRec wanted = font.record;
    ValidateFontRecord(wanted);

    const Family* family = FindFamily(wanted.Face());
    if (!family) return CommitFontEntry(font) + 1;
    for (const std::uint32_t index : family->firsts) {
        const std::uint8_t charset = entries_[index].record.charset;
        if (charset == kSymbolCharset || charset == wanted.charset) return index + 1;
    }
    return family->last_ansi.value_or(family->firsts.front()) + 1;
}

std::uint32_t FontTable::CommitFontEntry(FontEntry font) {
    // Validation comes first, since the probe and the family key use the face and charset that it
    // leaves.
    ValidateFontRecord(font.record);
    if (!font.IsSignatureKnown()) ProbeFontSignature(font);

    const auto index = Narrow<std::uint32_t>(entries_.size());
    entries_.push_back(font);

    Family& family = families_[ToUpperAscii(font.record.Face())];
    const auto same_charset = [&](std::uint32_t other) {
        return entries_[other].record.charset == font.record.charset;
    };
    // A charset gets one index here, that of its earliest entry, while last_ansi moves on with
    // each ANSI entry.
    if (std::ranges::none_of(family.firsts, same_charset)) family.firsts.push_back(index);
    if (font.record.charset == kAnsiCharset) family.last_ansi = index;
    return index;
}

std::uint32_t FontTable::FindOrAddDefaultFont() {
    FontEntry font(kDefaultFace);
    // These are no part of the match: they complete a matching entry that has none, or go into a
    // new one.
    font.record.pitch_and_family = FontRec::kRoman | FontRec::kVariablePitch;
    return FindOrAddCurrentFont(font);
}

const FontTable::Family* FontTable::FindFamily(std::u16string_view face) const {
    const auto found = families_.find(ToUpperAscii(face));
    return found == families_.end() ? nullptr : &found->second;
}

// The signature of a stand-in says nothing about the font that the document means.
void FontTable::ProbeFontSignature(FontEntry& font) const {
    const std::u16string face = font.record.Face();
    if (face.empty()) return;
    const auto realized = source_({face, font.record.charset, font.record.pitch_and_family});
    if (realized && realized->face == face) font.signature = realized->signature;
}

}  // namespace qn
