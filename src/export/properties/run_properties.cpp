#include "export/properties/run_properties.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <string_view>

#include "base/charset.h"
#include "base/units.h"
#include "base/vocabulary/values.h"
#include "export/properties/colors.h"
#include "export/properties/on_off.h"
#include "hostdoc/string_table.h"
#include "platform/language.h"

namespace qn {
namespace {

using Mask = HostStyleRecord;

constexpr std::u16string_view kNoLanguageTag = u"x-none";

// A face without an allocation.
class FaceText {
public:
    explicit FaceText(const FontRec& font) : units_(std::bit_cast<Units>(font.face)) {}

    std::u16string_view View() const { return UpToTerminator({units_.data(), units_.size()}); }

private:
    using Units = std::array<char16_t, FontRec::kFaceSize>;
    Units units_{};
};

int HalfPoints(std::int16_t height) {
    return std::abs(height) / kTwipsPerHalfPoint;
}

bool IsRightToLeft(const FontRec& font) {
    return font.charset == kHebrewCharset || font.charset == kArabicCharset;
}

ST_Underline Underline(HostUnderline underline) {
    constexpr auto kWave = static_cast<HostUnderline>(8);
    if ((static_cast<std::uint8_t>(underline) & kUnderlineWordsBit) != 0) return ST_Underline::words;
    if (underline == HostUnderline::single) return ST_Underline::single;
    if (underline == HostUnderline::double_) return ST_Underline::double_;
    return underline == kWave ? ST_Underline::wave : ST_Underline::none;
}

void WriteLang(CXmlNode rPr, std::u16string_view tag) {
    rPr.AddVal(Element::lang, tag).SetAttr(Attribute::eastAsia, tag).SetAttr(Attribute::bidi, tag);
}

// Writes the children of one w:rPr up to w:lang.
class RunElements {
public:
    // `style` is the one being written; null for a run.
    RunElements(CXmlNode rPr, const RunFormat& run, const ExportStyleEntry* style, const ExportStyleEntry* base)
        : rPr_(rPr),
          run_(run),
          font_(run.font),
          base_(base ? &base->record : nullptr),
          inherited_(base && base->IsParagraphStyle() ? base_ : nullptr),
          mask_(style && !style->IsParagraphStyle() ? style->record.property_mask.Get() : Mask::kAllProperties),
          is_style_(style != nullptr),
          right_to_left_(IsRightToLeft(font_)),
          same_script_(base_ && IsRightToLeft(base_->font) == right_to_left_) {}

    void Write() const {
        WriteFonts();
        WriteTwinSwitches(Element::b, Element::bCs, Changes(Mask::kBold, &FontRec::weight),
                          font_.weight >= FontRec::kBold);
        WriteTwinSwitches(Element::i, Element::iCs, Changes(Mask::kItalic, &FontRec::italic), font_.italic != 0);
        if (Changes(Mask::kStrikeOut, &FontRec::strike_out)) WriteSwitch(rPr_, Element::strike, font_.strike_out != 0);
        if (run_.no_proofing) rPr_.AddChild(Element::noProof);
        if (Changes(Mask::kColor, &HostStyleRecord::color, run_.color)) {
            rPr_.AddVal(Element::color, FormatColorValue(run_.color));
        }
        WritePosition();
        WriteSizes();
        WriteUnderline();
        if (Changes(Mask::kBackground, &HostStyleRecord::background, run_.background)) {
            WriteShading(rPr_, run_.background);
        }
        if (!same_script_) WriteSwitch(rPr_, Element::rtl, right_to_left_);
    }

private:
    bool States(std::uint32_t property) const { return (mask_ & property) != 0; }

    template <class Field>
    bool Changes(std::uint32_t property, Field FontRec::* field) const {
        return States(property) && (!inherited_ || inherited_->font.*field != font_.*field);
    }

    bool Changes(std::uint32_t property, U32 HostStyleRecord::* field, std::uint32_t color) const {
        return States(property) && (!inherited_ || inherited_->*field != color);
    }

    // The complex-script twin of a property is what right-to-left text shows, and a style may be used for such text.
    bool NeedsTwin(bool written) const { return right_to_left_ || (is_style_ && written); }

    void WriteFonts() const {
        if (!States(Mask::kFont) && !right_to_left_) return;
        const FaceText face(font_);
        if (inherited_ && same_script_ && FaceText(inherited_->font).View() == face.View()) return;
        SetFaces(rPr_.AddChild(Element::rFonts), face.View());
    }

    void WriteTwinSwitches(Element name, Element twin, bool changes, bool on) const {
        if (changes) WriteSwitch(rPr_, name, on);
        if (NeedsTwin(changes)) WriteSwitch(rPr_, twin, on);
    }

    void WritePosition() const {
        if (States(Mask::kBaseline) && (run_.baseline != 0 || (base_ && base_->baseline != 0))) {
            rPr_.AddVal(Element::position, run_.baseline / kTwipsPerHalfPoint);
        }
    }

    void WriteSizes() const {
        const int size = HalfPoints(font_.height);
        const bool changes = States(Mask::kSize) && (!inherited_ || HalfPoints(inherited_->font.height) != size);
        if (changes) rPr_.AddVal(Element::sz, size);
        if (NeedsTwin(changes)) rPr_.AddVal(Element::szCs, size);
    }

    void WriteUnderline() const {
        if (Changes(Mask::kUnderline, &FontRec::underline) && (font_.underline != HostUnderline::none || base_)) {
            rPr_.AddVal(Element::u, Underline(font_.underline));
        }
    }

    CXmlNode rPr_;
    const RunFormat& run_;
    const FontRec& font_;
    const HostStyleRecord* base_ = nullptr;
    const HostStyleRecord* inherited_ = nullptr;  // the base if it has every property, as only a paragraph style does
    std::uint32_t mask_ = 0;
    bool is_style_ = false;
    bool right_to_left_ = false;
    bool same_script_ = false;
};

}  // namespace

void RunPropertyWriter::WriteRunProps(CXmlNode rPr, const RunFormat& run, const ExportStyleEntry* paragraph_style) {
    RunElements(rPr, run, nullptr, paragraph_style).Write();
    if (run.language == 0) return;
    if (const std::u16string& tag = GetLanguageTag(run.language); !tag.empty()) WriteLang(rPr, tag);
}

const std::u16string& RunPropertyWriter::GetLanguageTag(std::uint16_t language) {
    const auto [entry, is_new] = language_tags_.try_emplace(language);
    if (is_new) entry->second = platform::LcidToLanguageTag(language);
    return entry->second;
}

void WriteStyleRunProps(CXmlNode rPr, const ExportStyleEntry& style) {
    const HostStyleRecord& record = style.record;
    const RunFormat format{record.font, record.color, record.background, record.baseline};
    RunElements(rPr, format, &style, style.base).Write();
    if (!style.base) WriteLang(rPr, kNoLanguageTag);
}

void WriteParagraphMarkSize(CXmlNode pPr, std::int16_t height) {
    pPr.AddChild(Element::rPr).AddVal(Element::sz, HalfPoints(height));
}

void SetFaces(CXmlNode rFonts, std::u16string_view face) {
    for (const Attribute script : {Attribute::ascii, Attribute::hAnsi, Attribute::eastAsia, Attribute::cs}) {
        rFonts.SetAttr(script, face);
    }
}

}  // namespace qn
