/*
 * Writes paragraph formatting as the difference from a style: what equals the style is mostly left
 * out, and without a style nearly everything is stated. WriteParagraphProps sets up one
 * ParagraphElements over the format and the style, then calls its methods one after another. Each
 * method appends to the same w:pPr, so the order of the calls is the order of the children, and
 * the schema fixes that order. The tab stops come from a separate function and belong between the
 * borders and w:bidi.
 */
#include "export/properties/paragraph_properties.h"

#include <algorithm>

#include "base/numeric.h"
#include "base/vocabulary/values.h"
#include "export/border_width.h"
#include "export/properties/on_off.h"
#include "export/properties/tab_stops.h"

namespace qn {
namespace {

using Format = HostParaFormat;

constexpr std::uint16_t kBorderSides =
    Format::kBorderLeft | Format::kBorderRight | Format::kBorderTop | Format::kBorderBottom;
// With the auto rule, w:line counts 240ths of a line.
constexpr std::int32_t kSingleLine = 240;

bool HasBorder(const Format& format) {
    return (format.border_flags & kBorderSides) != 0;
}

// A bordered paragraph has a border between by default; a flag takes it away.
bool HasBorderBetween(const Format& format) {
    return HasBorder(format) && (format.border_flags & Format::kBorderNoneBetween) == 0;
}

// The host's left and right are those of the page; the package's follow the paragraph's direction.
ST_Jc Justification(std::uint16_t flags) {
    const bool right_to_left = (flags & Format::kRightToLeft) != 0;
    switch (flags & Format::kAlignMask) {
    case Format::kAlignCenter: return ST_Jc::center;
    // The distributed flag has a say only when the alignment is justified.
    case Format::kAlignJustified: return (flags & Format::kDistributed) != 0 ? ST_Jc::mediumKashida : ST_Jc::both;
    case Format::kAlignRight: return right_to_left ? ST_Jc::left : ST_Jc::right;
    default: return right_to_left ? ST_Jc::right : ST_Jc::left;
    }
}

// Writes the children of one w:pPr.
class ParagraphElements {
public:
    ParagraphElements(CXmlNode pPr, const Format& format, const Format* style)
        : pPr_(pPr), format_(format), style_(style) {}

    // A flag that is off is written only to cancel one that the style turns on. Without a style
    // IsOnInStyle is false, so only flags that are on appear.
    void WriteFlag(Element name, std::uint16_t mask) const {
        if (IsOn(mask) != IsOnInStyle(mask)) WriteSwitch(pPr_, name, IsOn(mask));
    }

    // A paragraph that says nothing has widow control when it is read, so without a style off is written too.
    void WriteWidowControl() const {
        const bool on = IsOn(Format::kWidowControlMask);
        if (!style_ || on != IsOnInStyle(Format::kWidowControlMask)) WriteOnOff(pPr_, Element::widowControl, on);
    }

    // List 0 cancels the style's numbering.
    void WriteNumPr(ListReference list) const {
        // The format decides whether there is a list, and the caller's reference counts only if
        // there is. A list paragraph writes its reference even when its style has a list too.
        if (!format_.list.IsList()) {
            if (!style_ || !style_->list.IsList()) return;
            list = {};
        }
        const CXmlNode numPr = pPr_.AddChild(Element::numPr);
        numPr.AddVal(Element::ilvl, list.level);
        numPr.AddVal(Element::numId, list.num_id);
    }

    void WriteBorders() const {
        // When only the style has borders, they still have to be cancelled: the style is then the
        // bordered one, and every side of the format comes out as none.
        const Format* const bordered = HasBorder(format_) ? &format_ : style_;
        if (!bordered || !HasBorder(*bordered)) return;
        // One differing field brings out all the sides, since each side's element carries its own
        // line, width and distance.
        if (!Differs(&Format::border_flags) && !Differs(&Format::border_width) && !Differs(&Format::border_distance)) {
            return;
        }
        const CXmlNode pBdr = pPr_.AddChild(Element::pBdr);
        WriteBorder(pBdr, Element::top, Format::kBorderTop, ST_Border::none);
        WriteBorder(pBdr, Element::left, Format::kBorderLeft, ST_Border::none);
        WriteBorder(pBdr, Element::bottom, Format::kBorderBottom, ST_Border::none);
        WriteBorder(pBdr, Element::right, Format::kBorderRight, ST_Border::none);
        if (HasBorderBetween(*bordered)) {
            // WriteBorder tests for any bit of the mask, so a top or a bottom border alone is
            // enough for a line between.
            WriteBorder(pBdr, Element::between, Format::kBorderTop | Format::kBorderBottom, ST_Border::nil);
        }
    }

    void WriteSpacing() const {
        const bool before = Differs(&Format::space_before);
        const bool after = Differs(&Format::space_after);
        // The exact rule is kept in the flags and not in line_spacing, so a change of it alone
        // must bring out the line attributes too.
        const bool line = Differs(&Format::line_spacing) || FlagsDiffer(Format::kExactLineSpacing);
        if (!before && !after && !line) return;
        const CXmlNode spacing = pPr_.AddChild(Element::spacing);
        // w:before and w:after take no negative values.
        if (before) spacing.SetAttr(Attribute::before, std::max<int>(format_.space_before, 0));
        if (after) spacing.SetAttr(Attribute::after, std::max<int>(format_.space_after, 0));
        if (line) SetLineSpacing(spacing);
    }

    void WriteIndents() const {
        const bool left = Differs(&Format::left_indent);
        const bool right = Differs(&Format::right_indent);
        const bool first_line = Differs(&Format::first_line_indent);
        if (!left && !right && !first_line) return;
        const CXmlNode ind = pPr_.AddChild(Element::ind);
        if (left) ind.SetAttr(Attribute::left, format_.left_indent);
        if (right) ind.SetAttr(Attribute::right, format_.right_indent);
        if (first_line) SetFirstLineIndent(ind, format_.first_line_indent);
    }

    void WriteJustification() const {
        // A change of direction alone also needs w:jc: a paragraph that stays aligned to the
        // page's left goes from ST_Jc::left to ST_Jc::right when it becomes right-to-left.
        if (FlagsDiffer(Format::kAlignMask | Format::kRightToLeft | Format::kDistributed)) {
            pPr_.AddVal(Element::jc, Justification(format_.flags));
        }
    }

private:
    bool IsOn(std::uint16_t mask) const { return (format_.flags & mask) != 0; }
    bool IsOnInStyle(std::uint16_t mask) const { return style_ && (style_->flags & mask) != 0; }

    // Without a style everything differs.
    template <class Field>
    bool Differs(Field Format::* field) const {
        return !style_ || (format_.*field).Get() != (style_->*field).Get();
    }
    // The exclusive or leaves the bits in which the two differ, and the mask drops those that the
    // caller does not ask about.
    bool FlagsDiffer(std::uint16_t mask) const { return !style_ || ((format_.flags ^ style_->flags) & mask) != 0; }

    void WriteBorder(CXmlNode pBdr, Element name, std::uint16_t sides, ST_Border absent) const {
        if ((format_.border_flags & sides) == 0) {
            pBdr.AddVal(name, absent);
            return;
        }
        const bool is_double = (format_.border_flags & Format::kBorderDouble) != 0;
        const CXmlNode border = pBdr.AddVal(name, is_double ? ST_Border::double_ : ST_Border::single);
        // w:sz counts eighths of a point but w:space whole points, hence the two conversions.
        if (const auto width = BorderWidthToEighths(format_.border_width)) border.SetAttr(Attribute::sz, width);
        border.SetAttr(Attribute::space, BorderSpaceToPoints(format_.border_distance));
    }

    void SetLineSpacing(CXmlNode spacing) const {
        // One bit of line_spacing tells the unit of the rest, so it is removed before the number
        // is used.
        const std::int32_t value = format_.line_spacing & ~Format::kLineSpacingInTwips;
        if ((format_.line_spacing & Format::kLineSpacingInTwips) == 0) {
            // One and a half times kSingleLineSpacing becomes 360, which is one and a half lines.
            spacing.SetAttr(Attribute::line, MulDiv(value, kSingleLine, Format::kSingleLineSpacing))
                .SetAttr(Attribute::lineRule, ST_LineSpacingRule::auto_);
            return;
        }
        const auto rule = IsOn(Format::kExactLineSpacing) ? ST_LineSpacingRule::exact : ST_LineSpacingRule::atLeast;
        spacing.SetAttr(Attribute::line, value).SetAttr(Attribute::lineRule, rule);
    }

    CXmlNode pPr_;
    // The format and the style are only referred to and must outlive this object.
    const Format& format_;
    const Format* style_ = nullptr;
};

}  // namespace

void WriteParagraphProps(CXmlNode pPr, const HostParaFormat& format, const ParagraphContext& context) {
    const ParagraphElements elements(pPr, format, context.style ? &context.style->record.paragraph : nullptr);
    elements.WriteFlag(Element::keepNext, Format::kKeepWithNext);
    elements.WriteFlag(Element::keepLines, Format::kKeepLines);
    elements.WriteFlag(Element::pageBreakBefore, Format::kPageBreakBefore);
    elements.WriteWidowControl();
    elements.WriteNumPr(context.list);
    elements.WriteBorders();
    WriteTabs(pPr, format, context);
    elements.WriteFlag(Element::bidi, Format::kRightToLeft);
    elements.WriteSpacing();
    elements.WriteIndents();
    elements.WriteJustification();
}

// Neither attribute takes a negative number, so the sign picks the attribute: -360 becomes
// w:hanging 360, and 0 counts as a first-line indent.
void SetFirstLineIndent(CXmlNode ind, std::int32_t indent) {
    if (indent >= 0) {
        ind.SetAttr(Attribute::firstLine, indent);
    } else {
        ind.SetAttr(Attribute::hanging, -indent);
    }
}

}  // namespace qn
