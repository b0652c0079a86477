#pragma once

#include <deque>
#include <string_view>
#include <unordered_map>

#include "import/features/styles/style_record.h"

namespace qn {

// The styles of the document.
class StyleSheet {
public:
    bool Empty() const { return styles_.empty(); }

    // Null for kNoStyle.
    const StyleRecord* Find(StyleIndex index) const { return index == kNoStyle ? nullptr : &styles_.at(index - 1); }

    // The first style with exactly that id, or kNoStyle.
    StyleIndex FindStyleById(std::u16string_view id) const;

    StyleIndex DefaultParagraphStyle() const { return default_paragraph_; }
    StyleIndex DefaultCharacterStyle() const { return default_character_; }

    // 0 for kNoStyle.
    std::uint16_t HostStyleId(StyleIndex index) const { return index == kNoStyle ? 0 : Find(index)->host_style_id; }

    // A paragraph without a style has the default one.
    std::uint16_t HostParagraphStyleId(StyleIndex index) const {
        return HostStyleId(index == kNoStyle ? default_paragraph_ : index);
    }

    // Gives the formats those of a paragraph or table style. False, with nothing changed, for any other index.
    bool ApplyParagraphStyle(StyleIndex index, CParaFormat& paragraph, CCharFormat& run) const;

    // While the styles part is read. A record stays in place.
    StyleRecord& AddStyle(StyleRecord style);

    // Once all styles are there: settles the defaults, the bases, the formats and the host's numbers. A document
    // without a default paragraph style gets one with the given formats.
    void Resolve(const CParaFormat& default_paragraph, const CCharFormat& default_run);

    const std::deque<StyleRecord>& Styles() const { return styles_; }

private:
    StyleRecord& At(StyleIndex index) { return styles_[index - 1]; }
    StyleIndex Count() const { return static_cast<StyleIndex>(styles_.size()); }

    void LinkBases();
    void MergeChains();
    void ChooseDefaults();
    void AddDefaultParagraphStyle(const CParaFormat& paragraph, const CCharFormat& run);
    void NumberForHost();

    std::deque<StyleRecord> styles_;
    std::unordered_map<std::u16string_view, StyleIndex> by_id_;
    StyleIndex default_paragraph_ = kNoStyle;
    StyleIndex default_character_ = kNoStyle;
};

}  // namespace qn
