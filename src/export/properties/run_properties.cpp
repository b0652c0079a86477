/*
 * Decides what a w:rPr says as a RunMarkup value and writes it only afterwards. RunElements
 * compares a run or a style with the style below it and fills the markup; WriteMarkup turns what
 * is filled into elements, in the order that the schema fixes. Because the decision is a value,
 * RunPropertyWriter can compare two runs without writing either. It keeps the last two decisions,
 * so comparing neighbours and then writing them need not decide again. Styles go through
 * DecideStyle and are not remembered.
 */
#include "export/properties/run_properties.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "base/charset.h"
#include "base/color.h"
#include "base/units.h"
#include "base/vocabulary/values.h"
#include "export/properties/colors.h"
#include "export/properties/on_off.h"
#include "hostdoc/document_setup.h"
#include "hostdoc/text/string_table.h"
#include "platform/language.h"

namespace qn {
namespace {

using Mask = HostStyleRecord;

constexpr std::u16string_view kNoLanguageTag = u"x-none";

// The sign of the height is dropped and the remainder cut off: -245 twips give 24 half-points.
int HalfPoints(std::int16_t height) {
    return std::abs(height) / kTwipsPerHalfPoint;
}

bool IsRightToLeft(const FontRec& font) {
    return IsRightToLeftCharset(font.charset);
}

ST_Underline Underline(HostUnderline underline) {
    constexpr auto kWave = static_cast<HostUnderline>(8);
    // The words bit is tested first, so it wins over whatever else the value holds. A kind that
    // matches no case gives no underline.
    if ((static_cast<std::uint8_t>(underline) & kUnderlineWordsBit) != 0) return ST_Underline::words;
    if (underline == HostUnderline::single) return ST_Underline::single;
    if (underline == HostUnderline::double_) return ST_Underline::double_;
    return underline == kWave ? ST_Underline::wave : ST_Underline::none;
}

// Automatic text on a dark shading reads back white, but for a character style.
std::uint32_t ShownColor(std::uint32_t color, std::uint32_t background, bool whitens = true) {
    // Only automatic text changes here; a colour of its own is kept even on a dark background.
    return whitens && !FillColorOf(color) && IsDarkColor(background) ? kWhite : color;
}

void WriteLang(CXmlNode rPr, std::u16string_view tag) {
    rPr.AddVal(Element::lang, tag).SetAttr(Attribute::eastAsia, tag).SetAttr(Attribute::bidi, tag);
}

// An empty switch writes nothing, so the style's value holds, while false writes an explicit off.
// The value passed on is a plain bool, which selects the overload for bool and not this one again.
void WriteSwitch(CXmlNode rPr, Element name, RunMarkup::Switch on) {
    if (on) WriteSwitch(rPr, name, *on);
}

template <class Value>
void WriteVal(CXmlNode rPr, Element name, const std::optional<Value>& value) {
    if (value) rPr.AddVal(name, *value);
}

void WriteMarkup(CXmlNode rPr, const RunMarkup& markup) {
    if (markup.faces) SetFaces(rPr.AddChild(Element::rFonts), markup.faces->View());
    WriteSwitch(rPr, Element::b, markup.bold);
    WriteSwitch(rPr, Element::bCs, markup.bold_twin);
    WriteSwitch(rPr, Element::i, markup.italic);
    WriteSwitch(rPr, Element::iCs, markup.italic_twin);
    WriteSwitch(rPr, Element::strike, markup.strike);
    if (markup.no_proof) rPr.AddChild(Element::noProof);
    if (markup.color) rPr.AddVal(Element::color, std::string_view(*markup.color));
    WriteVal(rPr, Element::position, markup.position);
    WriteVal(rPr, Element::sz, markup.size);
    WriteVal(rPr, Element::szCs, markup.size_twin);
    WriteVal(rPr, Element::u, markup.underline);
    if (markup.shading) WriteShading(rPr, *markup.shading);
    WriteSwitch(rPr, Element::rtl, markup.right_to_left);
    if (!markup.language.empty()) WriteLang(rPr, markup.language);
}

// Decides the children of one w:rPr up to w:lang.
class RunElements {
public:
    // `style` is the one being written; null for a run.
    RunElements(const RunFormat& run, const ExportStyleEntry* style, const ExportStyleEntry* base)
        : run_(run),
          font_(run.font),
          base_(base ? &base->record : nullptr),
          inherited_(base && base->IsParagraphStyle() ? base_ : nullptr),
          mask_(style && !style->IsParagraphStyle() ? style->record.property_mask.Get() : Mask::kAllProperties),
          is_style_(style != nullptr),
          whitens_(!style || style->IsParagraphStyle()),
          right_to_left_(IsRightToLeft(font_)),
          same_script_(base_ && IsRightToLeft(base_->font) == right_to_left_) {}

    // Each step fills members of its own and reads none of the others, so their order is free;
    // WriteMarkup sets the order of the elements.
    RunMarkup Decide() const {
        RunMarkup markup;
        DecideFonts(markup);
        DecideTwinSwitches(markup.bold, markup.bold_twin, Changes(Mask::kBold, &FontRec::weight),
                           font_.weight >= FontRec::kBold);
        DecideTwinSwitches(markup.italic, markup.italic_twin, Changes(Mask::kItalic, &FontRec::italic),
                           font_.italic != 0);
        if (Changes(Mask::kStrikeOut, &FontRec::strike_out)) markup.strike = font_.strike_out != 0;
        markup.no_proof = run_.no_proofing;
        DecideColor(markup);
        DecidePosition(markup);
        DecideSizes(markup);
        DecideUnderline(markup);
        if (Changes(Mask::kBackground, &HostStyleRecord::background, run_.background)) {
            markup.shading = FormatColorValue(run_.background);
        }
        // Without a base same_script_ is false, so the direction is then stated even for
        // left-to-right text.
        if (!same_script_) markup.right_to_left = right_to_left_;
        return markup;
    }

private:
    bool States(std::uint32_t property) const { return (mask_ & property) != 0; }

    // A property is stated if the style gives it and no inherited value equals it. With nothing
    // inherited, whatever is given is stated.
    template <class Field>
    bool Changes(std::uint32_t property, Field FontRec::* field) const {
        return States(property) && (!inherited_ || inherited_->font.*field != font_.*field);
    }

    bool Changes(std::uint32_t property, U32 HostStyleRecord::* field, std::uint32_t color) const {
        return States(property) && (!inherited_ || inherited_->*field != color);
    }

    // The complex-script twin of a property is what right-to-left text shows, and a style may be used for such text.
    bool NeedsTwin(bool written) const { return right_to_left_ || (is_style_ && written); }

    void DecideFonts(RunMarkup& markup) const {
        // Right-to-left text gets a face even where a character style's mask leaves the font out.
        if (!States(Mask::kFont) && !right_to_left_) return;
        const FaceText face(font_);
        // An equal face is left out only when the scripts agree as well.
        if (inherited_ && same_script_ && FaceText(inherited_->font) == face) return;
        markup.faces = face;
    }

    // A right-to-left run that is bold like its style gets no w:b but still gets w:bCs. A
    // left-to-right run that turns bold gets w:b alone, and a style that turns bold gets both.
    void DecideTwinSwitches(RunMarkup::Switch& name, RunMarkup::Switch& twin, bool changes, bool on) const {
        if (changes) name = on;
        if (NeedsTwin(changes)) twin = on;
    }

    void DecideColor(RunMarkup& markup) const {
        // Colours are compared as they show and not as they are stored. An automatic run on a dark
        // background, in a style with automatic text on a light one, differs and gets FFFFFF; if
        // the style's text is white already, nothing is written.
        const std::uint32_t color = ShownColor(run_.color, run_.background, whitens_);
        if (States(Mask::kColor) && (!inherited_ || ShownColor(inherited_->color, inherited_->background) != color)) {
            markup.color = FormatColorValue(color);
        }
    }

    // An offset of less than a half-point is written as none, as it reads back.
    void DecidePosition(RunMarkup& markup) const {
        const int position = run_.baseline / kTwipsPerHalfPoint;
        // Zero is written only to cancel an offset of the base. Any other offset is written even
        // if the base has the same one.
        if (States(Mask::kBaseline) && (position != 0 || (base_ && base_->baseline / kTwipsPerHalfPoint != 0))) {
            markup.position = position;
        }
    }

    void DecideSizes(RunMarkup& markup) const {
        // Sizes are compared after rounding down to half-points, so heights of 240 and 245 twips
        // count as equal.
        const int size = HalfPoints(font_.height);
        const bool changes = States(Mask::kSize) && (!inherited_ || HalfPoints(inherited_->font.height) != size);
        if (changes) markup.size = size;
        if (NeedsTwin(changes)) markup.size_twin = size;
    }

    void DecideUnderline(RunMarkup& markup) const {
        // Without a base a missing w:u already means no underline; with one, none may have to be
        // stated to cancel it.
        if (Changes(Mask::kUnderline, &FontRec::underline) && (font_.underline != HostUnderline::none || base_)) {
            markup.underline = Underline(font_.underline);
        }
    }

    // Both references belong to the caller, so this object must not outlive the run or its font.
    const RunFormat& run_;
    const FontRec& font_;
    // Null without a base. A character style shows up here but not in inherited_, so nothing is
    // left out merely because such a base has the same value.
    const HostStyleRecord* base_ = nullptr;
    const HostStyleRecord* inherited_ = nullptr;  // the base if it has every property, as only a paragraph style does
    // Every property for a run or a paragraph style; for a character style, those it gives.
    std::uint32_t mask_ = 0;
    bool is_style_ = false;
    bool whitens_ = false;
    bool right_to_left_ = false;
    bool same_script_ = false;
};

// `language` is the run's tag, empty for none.
RunMarkup DecideRun(const RunFormat& run, const ExportStyleEntry* paragraph_style, std::u16string_view language) {
    RunMarkup markup = RunElements(run, nullptr, paragraph_style).Decide();
    // The markup holds only a view, so the tag's text must live as long as the markup.
    markup.language = language;
    return markup;
}

RunMarkup DecideStyle(const ExportStyleEntry& style) {
    const HostStyleRecord& record = style.record;
    // Language and proofing keep their defaults, so a style's markup never asks for w:noProof.
    const RunFormat format{record.font, record.color, record.background, record.baseline};
    return RunElements(format, &style, style.base).Decide();
}

}  // namespace

// The view points into this object and ends with it.
std::u16string_view FaceText::View() const {
    return UpToTerminator({units_.data(), units_.size()});
}

void RunPropertyWriter::WriteRunProps(CXmlNode parent, const RunFormat& run, const ExportStyleEntry* paragraph_style) {
    const DecidedRun& decided = Decide(run, paragraph_style);
    if (!decided.is_empty) WriteMarkup(parent.AddChild(Element::rPr), decided.markup);
}

bool RunPropertyWriter::WritesAlike(const RunFormat& first, const RunFormat& second,
                                    const ExportStyleEntry* paragraph_style) {
    // The second run takes the place of neither the first nor its markup.
    const RunMarkup& markup = Decide(first, paragraph_style).markup;
    // Deciding the first run makes its slot the latest, and a miss fills the other slot, so the
    // reference to its markup is still valid here. With a single slot it would not be.
    return Decide(second, paragraph_style).markup == markup;
}

RunPropertyWriter::RunKey RunPropertyWriter::KeyOf(const RunFormat& run, const ExportStyleEntry* paragraph_style) {
    // Every field of the format, so that one added to it cannot be left out here. The font is the run's own.
    const auto& [font, color, background, baseline, language, no_proofing] = run;
    // The style is compared by address, so style entries must neither move nor change while this
    // writer is in use.
    return {.paragraph_style = paragraph_style,
            .color = color,
            .background = background,
            .baseline = baseline,
            .language = language,
            .no_proofing = no_proofing};
}

bool RunPropertyWriter::DecidedRun::Matches(const RunKey& other_key, const FontRec& other_font) const {
    // Bytes that differ without showing merely cost another decision; WritesAlike goes by the
    // markup, so its answer stays the same.
    return key == other_key && std::memcmp(&font, &other_font, sizeof font) == 0;  // far quicker than field by field
}

// A run that is not one of the two asked about last takes the place of the earlier of them.
const RunPropertyWriter::DecidedRun& RunPropertyWriter::Decide(const RunFormat& run,
                                                               const ExportStyleEntry* paragraph_style) {
    const RunKey key = KeyOf(run, paragraph_style);
    // The latest slot is tried first; 1 - last_ is the other of the two.
    for (const std::size_t index : {last_, 1 - last_}) {
        if (recent_[index] && recent_[index]->Matches(key, run.font)) {
            // A hit becomes the latest too, so the next miss replaces the other slot.
            last_ = index;
            return *recent_[index];
        }
    }
    last_ = 1 - last_;
    DecidedRun& decided = recent_[last_].emplace(
        DecidedRun{.key = key, .font = run.font, .markup = DecideRun(run, paragraph_style, LanguageTagOf(run))});
    // Equal to a default markup means that nothing was filled in, and WriteRunProps then adds no
    // element.
    decided.is_empty = decided.markup == RunMarkup{};
    return decided;
}

std::u16string_view RunPropertyWriter::LanguageTagOf(const RunFormat& run) {
    // Language 0 gives an empty tag, so w:lang is left out and the style's applies.
    return run.language == 0 ? std::u16string_view() : GetLanguageTag(run.language);
}

const std::u16string& RunPropertyWriter::GetLanguageTag(std::uint16_t language) {
    // The entry is made before the lookup, so a language without a tag is remembered as well.
    // Growing the map does not move its strings, which the views in recent_ rely on.
    const auto [entry, is_new] = language_tags_.try_emplace(language);
    if (is_new) entry->second = platform::LcidToLanguageTag(language);
    return entry->second;
}

void WriteStyleRunProps(CXmlNode rPr, const ExportStyleEntry& style) {
    RunMarkup markup = DecideStyle(style);
    // Runs without a language and styles based on this one leave w:lang out, and so inherit this
    // tag.
    if (!style.base) markup.language = kNoLanguageTag;
    WriteMarkup(rPr, markup);
}

// Asks the same decision that WriteStyleRunProps writes from, so the two cannot disagree about the
// face.
bool WritesStyleFace(const ExportStyleEntry& style) {
    return DecideStyle(style).faces.has_value();
}

// Adds a w:rPr of its own without looking for one, so it must be called at most once for a w:pPr,
// and after WriteParagraphProps.
void WriteParagraphMarkSize(CXmlNode pPr, std::int16_t height) {
    pPr.AddChild(Element::rPr).AddVal(Element::sz, HalfPoints(height));
}

void SetFaces(CXmlNode rFonts, std::u16string_view face) {
    // All four scripts get the same face, so it applies whichever of them a character falls under.
    for (const Attribute script : {Attribute::ascii, Attribute::hAnsi, Attribute::eastAsia, Attribute::cs}) {
        rFonts.SetAttr(script, face);
    }
}

}  // namespace qn
