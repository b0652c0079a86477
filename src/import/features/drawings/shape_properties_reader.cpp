/*
 * Writes the transform, outline and fill of a shape into the current frame, then lets the theme's
 * style fill the gaps. OnShapeGeometry sorts the children of spPr, and ReadStyle follows the
 * references into the theme. What the shape sets itself is remembered in the own_ fields and
 * has_own_fill_, which the style handlers consult, so for fills spPr has to come before the style.
 * These fields outlive a shape, hence ResetShapeColors has to run before the next one.
 */
#include "import/features/drawings/shape_properties_reader.h"

#include <algorithm>
#include <vector>

#include "base/numeric.h"
#include "base/units.h"
#include "import/features/drawings/drawing_attributes.h"

namespace qn {
namespace {

// a:fillRef counts the theme's fills from 1 and its background fills from 1001.
constexpr std::uint32_t kBackgroundFillBase = 1000;

template <class Style>
const Style* StyleAt(const std::vector<Style>& styles, std::uint32_t number) {
    // Numbers count from 1 and 0 means no style: with three styles, 3 gives the last one and 4
    // gives null. The pointer refers into the theme's own vector.
    return number >= 1 && number <= styles.size() ? &styles[number - 1] : nullptr;
}

void SetSolidFill(FrameRecord& frame, const CHslColor& color) {
    // An automatic colour leaves the frame's fill as it was.
    if (color.IsAutomatic()) return;
    frame.filled = true;
    frame.fill_color = color.color;
    // Rescales alpha from the colour's range to the frame's, so half of one is half of the other,
    // and caps the result at opaque.
    frame.opacity = std::min(MulDiv(kOpaque, color.alpha, CHslColor::kOpaque), kOpaque);
}

}  // namespace

void ShapePropertiesReader::ResetShapeColors() {
    has_own_fill_ = false;
    own_line_width_.reset();
    own_line_fill_.kind = FillKind::unknown;
    style_line_ = {};
}

void ShapePropertiesReader::ReadProperties() {
    parser_.Descend(Bind<&ShapePropertiesReader::OnShapeGeometry>(this));
}

void ShapePropertiesReader::OnShapeGeometry() {
    switch (parser_.NameIn(Namespace::a)) {
    case Element::xfrm:
        // The children of an a:xfrm are optional, so a value left from the previous one would be
        // taken for this one's.
        transform_ = {};
        parser_.Descend(Bind<&ShapePropertiesReader::OnXfrmChild>(this), Bind<&ShapePropertiesReader::EndXfrm>(this));
        break;
    case Element::prstGeom: ReadGeometry(); break;
    case Element::ln: ReadLine(); break;
    default: OnShapeFill(); break;
    }
}

void ShapePropertiesReader::ReadGeometry() {
    const auto preset = parser_.Attributes().FindAttribute(Attribute::prst);
    ShapeType& type = frames_.Current().record.shape_type;
    // Only a type still undecided is changed: a text box marked by ShapeReader::ReadShapeKind
    // stays one although its outline is a rectangle too.
    if (type == ShapeType::other && preset && preset->ParseEnum<ST_ShapeType>() == ST_ShapeType::rect) {
        type = ShapeType::rectangle;
    }
}

void ShapePropertiesReader::OnXfrmChild() {
    AttributeIterator& attributes = parser_.Attributes();
    switch (parser_.NameIn(Namespace::a)) {
    case Element::off: transform_.offset = ReadOffsetPair(attributes); break;
    case Element::ext: transform_.size = ReadExtentPair(attributes); break;
    case Element::chOff: transform_.child_offset = ReadOffsetPair(attributes); break;
    case Element::chExt: transform_.child_size = ReadExtentPair(attributes); break;
    default: break;
    }
}

// Works at the end of the element because the child space may fall back on the offset and size,
// which must both have been read.
void ShapePropertiesReader::EndXfrm() {
    OpenFrame& frame = frames_.Current();
    if (transform_.offset) frame.MoveBy(ToFrameUnits(*transform_.offset));
    if (transform_.size) frame.size = ToFrameUnits(*transform_.size);
    frame.HideUnlessSized();
    if (!frame.record.is_group) return;
    // Without a child space of its own, a group's members are measured like the group.
    frame.record.child_origin = transform_.child_offset.value_or(transform_.offset.value_or(Point()));
    // The child space stays in EMU and does not go through ToFrameUnits. The last fallback is the
    // value the group already had, such as the one set in OnGroupRoot.
    frame.child_size = transform_.child_size.value_or(transform_.size.value_or(frame.child_size));
}

// Members keep EMU, the unit of their group's child space; other frames use twips, so 914400 EMU
// become 1440.
Point ShapePropertiesReader::ToFrameUnits(Point emu) const {
    return frames_.Current().is_member ? emu : ToTwips(emu);
}

void ShapePropertiesReader::OnShapeFill() {
    const FillKind kind = FillKindOf(parser_);
    if (kind == FillKind::unknown) return;
    // Set for fills that are not applied here too, such as a gradient, and for noFill: in both
    // cases the theme's fill must not come back in EndFillRef.
    has_own_fill_ = true;
    if (kind == FillKind::noFill) frames_.Current().record.filled = false;
    if (kind == FillKind::solidFill) {
        color_ = {};
        colors_.ReadColor(color_, Bind<&ShapePropertiesReader::EndShapeSolidFill>(this));
    }
}

void ShapePropertiesReader::EndShapeSolidFill() {
    SetSolidFill(frames_.Current().record, color_);
}

void ShapePropertiesReader::ReadLine() {
    const auto width = parser_.Attributes().FindAttribute(Attribute::w);
    own_line_width_ = width ? width->ParseLineWidth() : std::nullopt;
    own_line_fill_.kind = FillKind::unknown;
    colors_.ReadLineFill(own_line_fill_, Bind<&ShapePropertiesReader::ApplyLine>(this));
}

// The host's frame borders have no colour.
void ShapePropertiesReader::ApplyLine() {
    // Runs after the shape's own line and again after the theme's, working out the result from
    // both each time. A line with a fill but no width thus takes the theme's width once lnRef is
    // read. An unknown kind counts as a line, so only noFill or a zero width removes the border.
    const FillKind kind = own_line_fill_.kind != FillKind::unknown ? own_line_fill_.kind : style_line_.fill.kind;
    FrameRecord& frame = frames_.Current().record;
    frame.border_width = own_line_width_.value_or(style_line_.width);
    frame.stroked = kind != FillKind::noFill && frame.border_width != 0;
}

void ShapePropertiesReader::ReadStyle() {
    parser_.Descend(Bind<&ShapePropertiesReader::OnShapeStyleChild>(this));
}

void ShapePropertiesReader::OnShapeStyleChild() {
    const Theme& theme = context_.theme;
    const auto index = parser_.Attributes().FindAttribute(Attribute::idx);
    const std::uint32_t number = index ? index->ParseUInt32().value_or(0) : 0;
    color_ = {};
    switch (parser_.NameIn(Namespace::a)) {
    case Element::fillRef:
        // A missing or unreadable index is 0 and finds nothing. 1002 becomes 2, the second
        // background fill, and 1000 becomes 0, which again finds nothing.
        fill_style_ = number < kBackgroundFillBase
                          ? StyleAt(theme.fill_styles, number)
                          : StyleAt(theme.background_fill_styles, number - kBackgroundFillBase);
        if (fill_style_ && !has_own_fill_) colors_.ReadColor(color_, Bind<&ShapePropertiesReader::EndFillRef>(this));
        break;
    case Element::lnRef:
        line_style_ = StyleAt(theme.line_styles, number);
        if (line_style_) colors_.ReadColor(color_, Bind<&ShapePropertiesReader::EndLnRef>(this));
        break;
    default: break;
    }
}

void ShapePropertiesReader::EndFillRef() {
    ShapeFill fill;
    context_.theme.ReplayFillStyle(*fill_style_, color_, fill);
    FrameRecord& frame = frames_.Current().record;
    // A fill that is neither solid nor noFill marks the frame as filled but leaves its colour
    // alone.
    frame.filled = fill.kind != FillKind::noFill;
    if (fill.kind == FillKind::solidFill) SetSolidFill(frame, fill.color);
}

void ShapePropertiesReader::EndLnRef() {
    context_.theme.ReplayLineStyle(*line_style_, color_, style_line_);
    ApplyLine();
}

}  // namespace qn
