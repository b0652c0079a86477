/*
 * Writes text frames and OLE objects as VML shapes, whose geometry sits mostly in a CSS-like style
 * string. Both kinds build that string through BuildVmlStyle, but a frame first shrinks its box to
 * make room for the border. WriteVmlFrame returns the empty text container for the caller to fill.
 * An OLE object takes up to three steps in one container: OpenOleContainer, the shared shape type
 * when it is due, and WriteOleObject, whose shape refers to that type by id.
 */
#include "export/features/drawings/vml_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "base/units.h"
#include "base/vocabulary/values.h"
#include "export/properties/colors.h"
#include "hostdoc/frames/frame.h"

namespace qn {
namespace {

using Placement = CFExportObject::Placement;

// Paths are drawn on this grid and scaled to the shape's real size, so the 21600 in the path
// strings and formulas must match it.
constexpr std::string_view kCoordinateSize = "21600,21600";
constexpr int kTextBoxShape = ToUnderlying(ShapeType::textBox);
constexpr int kPictureShape = ToUnderlying(ShapeType::picture);
// The leading # makes this a reference; the shape type takes its id from the same constant without
// the #, which keeps the two equal.
constexpr std::string_view kPictureTypeReference = "#_x0000_t75";

// Twips.
struct ShapeBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Six digits hold every twip of the largest page.
std::string Points(std::int64_t twips) {
    constexpr int kDigits = 6;
    const double points = static_cast<double>(twips) / kTwipsPerPoint;
    std::array<char, 32> text{};
    // std::to_chars ignores the locale, so the decimal separator is a point on every system. At 20
    // twips to the point, 1190 twips give 59.5pt.
    char* end = std::to_chars(text.data(), text.data() + text.size(), points, std::chars_format::general, kDigits).ptr;
    return std::string(text.data(), end) + "pt";
}

void AddProperty(std::string& style, std::string_view name, std::string_view value) {
    style.append(name).append(":").append(value).append(";");
}

std::string_view VmlHorizontalAlign(const CFExportObject& object) {
    using Flags = HostObjectFlags;
    // Left is the answer for its own flag, for neither of the others and for both of them at once.
    // Right together with center therefore gives left, while right alone gives right.
    if (object.Has(Flags::kAlignLeft) || object.Has(Flags::kAlignRight) == object.Has(Flags::kAlignCenter))
        return "left";
    return object.Has(Flags::kAlignRight) ? "right" : "center";
}

// Without a property, the distance is 0 above and below but 9 points at the sides.
void AddWrapDistances(std::string& style, const HostSides<I16>& distances) {
    const auto add = [&](std::string_view name, std::int32_t twips) {
        // The mso-wrap-distance values are EMU without a unit, so 180 twips, or 9 points, become
        // 114300. Negative distances count as 0.
        AddProperty(style, name, std::to_string(TwipsToEmu(std::max(twips, 0))));
    };
    if (distances.top > 0) add("mso-wrap-distance-top", distances.top);
    // The sides are written even when they are 0, because leaving them out would bring back the 9
    // points.
    add("mso-wrap-distance-right", distances.right);
    if (distances.bottom > 0) add("mso-wrap-distance-bottom", distances.bottom);
    add("mso-wrap-distance-left", distances.left);
}

void AddOrigins(std::string& style, std::string_view horizontal, std::string_view vertical) {
    AddProperty(style, "mso-position-horizontal-relative", horizontal);
    AddProperty(style, "mso-position-vertical-relative", vertical);
}

std::string BuildVmlStyle(const CFExportObject& object, const ShapeBox& box, std::int64_t z_index) {
    std::string style;
    AddProperty(style, "width", Points(box.width));
    AddProperty(style, "height", Points(box.height));
    // An inline shape is placed by the text, so its style ends with the size, and position,
    // z-index and distances are not used.
    if (!object.Floats()) return style;

    AddProperty(style, "position", "absolute");
    AddProperty(style, "margin-left", Points(box.left));
    AddProperty(style, "margin-top", Points(box.top));
    AddProperty(style, "z-index", std::to_string(z_index));
    if (object.IsAligned()) AddProperty(style, "mso-position-horizontal", VmlHorizontalAlign(object));
    AddWrapDistances(style, object.desc.distances);
    // Only an object placed on the page is measured from the page's corner; for other floating
    // objects no origin is named.
    if (object.placement == Placement::onPage) AddOrigins(style, "page", "page");
    return style;
}

// The host draws a border inside the frame; a VML stroke is centred on the shape's edge. The import takes the
// smaller half of an odd width off the left and top, and so is the frame moved back.
std::string FrameStyle(const CFExportObject& object, std::int32_t border, std::int64_t z_index) {
    // With a border of 15, left 100 and width 2000, half is 7, so the shape starts at 107 and is
    // 1985 wide. The centred stroke adds 7.5 on each side, which restores the full width of 2000.
    const std::int32_t half = border / 2;
    // A border wider than the frame would make the size negative, so it stops at 0.
    const ShapeBox box{object.Left() + half, object.Top() + half, std::max(object.Width() - border, 0),
                       std::max(object.Height() - border, 0)};
    std::string style = BuildVmlStyle(object, box, z_index);
    // BuildVmlStyle names no origins for an inline shape, so they are added here, tied to the
    // character and the line.
    if (!object.Floats()) AddOrigins(style, "char", "line");
    return style;
}

// VML reads the inset in the order left, top, right, bottom. Insets of 100 twips on all sides give
// 5pt,5pt,5pt,5pt.
std::string InsetText(const HostSides<I16>& insets) {
    return Points(insets.left) + ',' + Points(insets.top) + ',' + Points(insets.right) + ',' + Points(insets.bottom);
}

void WriteLock(CXmlNode shape, Attribute what) {
    shape.AddChild(Namespace::o, Element::lock)
        .SetAttr(Namespace::v, Attribute::ext, ST_Ext::edit)
        .SetAttr(what, ST_TrueFalse::t);
}

void WriteTransparency(CXmlNode shape, const CFExportObject& object) {
    // With a transparency of 0 the element is left out altogether.
    if (object.desc.transparency != 0) shape.AddChild(Element::fill).SetOpacity(object.desc.transparency);
}

void WriteMiteredStroke(CXmlNode shape) {
    shape.AddChild(Element::stroke).SetAttr(Attribute::joinstyle, ST_StrokeJoinStyle::miter);
}

void SetRectanglePath(CXmlNode path) {
    path.SetAttr(Attribute::gradientshapeok, ST_TrueFalse::t)
        .SetAttr(Namespace::o, Attribute::connecttype, ST_ConnectType::rect);
}

ST_WrapType WrapTypeOf(HostWrap wrap) {
    switch (wrap) {
    case HostWrap::topAndBottom: return ST_WrapType::topAndBottom;
    case HostWrap::square: return ST_WrapType::square;
    default: return ST_WrapType::none;
    }
}

void WriteWrap(CXmlNode shape, const CFExportObject& object) {
    shape.AddChild(Namespace::w10, Element::wrap).SetAttr(Attribute::type, WrapTypeOf(object.desc.wrap));
}

void WriteOleShape(CXmlNode container, const CFExportObject& object, RelationshipId preview, std::int64_t z_index) {
    constexpr auto kDown = CFExportObject::Rounding::down;
    // The size is rounded down here, where frames and pictures use the default rounding of Width
    // and Height.
    const ShapeBox box{object.Left(), object.Top(), object.Width(kDown), object.Height(kDown)};
    // The id is the object's name, which WriteOleObject repeats as ShapeID to tie the embedded
    // object to this shape.
    const CXmlNode shape = container.AddChild(Namespace::v, Element::shape)
                               .SetAttr(Attribute::id, object.name)
                               .SetAttr(Attribute::type, kPictureTypeReference)
                               .SetAttr(Attribute::style, BuildVmlStyle(object, box, z_index));
    if (!object.Floats())
        shape.SetAttr(Namespace::o, Attribute::ole, "").SetAttr(Namespace::o, Attribute::allowoverlap, ST_TrueFalse::f);
    WriteTransparency(shape, object);
    shape.AddChild(Element::imagedata)
        .SetAttr(Namespace::r, Attribute::id, MakeRId(preview))
        .SetAttr(Namespace::o, Attribute::title, "");
    // An inline OLE shape gets no wrap element, whereas WriteVmlFrame writes one for inline frames
    // too.
    if (object.Floats()) WriteWrap(shape, object);
}

}  // namespace

CXmlNode WriteVmlFrame(CXmlNode run, const CFExportObject& object, const FrameLook& look, std::int64_t z_index) {
    // The frame carries its own path and shape type number and so needs no v:shapetype. The path
    // runs round the whole coordinate grid as a rectangle.
    const CXmlNode shape = run.AddChild(Element::pict)
                               .AddChild(Namespace::v, Element::shape)
                               .SetAttr(Attribute::id, object.name)
                               .SetAttr(Attribute::coordsize, kCoordinateSize)
                               .SetAttr(Namespace::o, Attribute::spt, kTextBoxShape)
                               .SetAttr(Attribute::path, "m,l,21600r21600,l21600,xe");
    // Without a fill the attribute is left off, which leaves the colour to the reader's default.
    if (look.fill) shape.SetAttr(Attribute::fillcolor, FormatColorValue(*look.fill, ColorPrefix::hash));
    // A width of 0 alone is not relied on to hide the outline; stroked is switched off as well.
    if (look.border == 0) shape.SetAttr(Attribute::stroked, ST_TrueFalse::f);
    // The weight is a bare number in EMU: a border of 20 twips, or 1 point, is written as 12700.
    shape.SetAttr(Attribute::strokeweight, TwipsToEmu(look.border))
        .SetAttr(Attribute::style, FrameStyle(object, look.border, z_index));

    if (object.placement == Placement::onPage) WriteLock(shape, Attribute::selection);
    WriteTransparency(shape, object);
    WriteMiteredStroke(shape);
    SetRectanglePath(shape.AddChild(Element::path));
    const CXmlNode text_box = shape.AddChild(Element::textbox).SetAttr(Attribute::inset, InsetText(look.insets));
    WriteWrap(shape, object);
    // An inline frame is locked to its anchor so that it stays in the line of text.
    if (!object.Floats()) shape.AddChild(Namespace::w10, Element::anchorlock);
    // The container goes inside the text box, although the wrap and the anchor lock have already
    // been added after it in the shape.
    return text_box.AddChild(Namespace::w, Element::txbxContent);
}

void WriteTextBoxMessage(CXmlNode run, const CFExportObject& object, std::string_view message, std::int64_t z_index) {
    // The border keeps its default of 0, so the box has no outline. Its insets are 100 twips, or 5
    // points.
    constexpr FrameLook kGreyBox{.fill = 0xCCCCCC, .insets = {100, 100, 100, 100}};
    // w:sz counts half-points, so 16 means text of 8 points.
    constexpr int kHalfPoints = 16;
    const CXmlNode text = WriteVmlFrame(run, object, kGreyBox, z_index).AddChild(Element::p).AddChild(Element::r);
    text.AddChild(Element::rPr).AddVal(Element::sz, kHalfPoints);
    text.AddChild(Element::t).SetText(message);
}

// An inline object goes in a w:object that records its original size straight from the descriptor;
// a floating one goes in a plain w:pict.
CXmlNode OpenOleContainer(CXmlNode run, const CFExportObject& object) {
    if (object.Floats()) return run.AddChild(Element::pict);
    return run.AddChild(Element::object)
        .SetAttr(Attribute::dxaOrig, object.desc.width)
        .SetAttr(Attribute::dyaOrig, object.desc.height);
}

void WriteVmlPictureShapeType(CXmlNode container) {
    // A formula is known by its place in this list, counted from 0, and the path and later
    // formulas refer to it as @n. For example, @9 is "sum @8 21600 0", which adds 21600 to the
    // result of @8. Inserting or moving an entry would change what the references mean.
    constexpr std::string_view kFormulas[] = {"if lineDrawn pixelLineWidth 0",
                                              "sum @0 1 0",
                                              "sum 0 0 @1",
                                              "prod @2 1 2",
                                              "prod @3 21600 pixelWidth",
                                              "prod @3 21600 pixelHeight",
                                              "sum @0 0 1",
                                              "prod @6 1 2",
                                              "prod @7 21600 pixelWidth",
                                              "sum @8 21600 0",
                                              "prod @7 21600 pixelHeight",
                                              "sum @10 21600 0"};
    const CXmlNode type = container.AddChild(Namespace::v, Element::shapetype)
                              .SetAttr(Attribute::id, kPictureTypeReference.substr(1))
                              .SetAttr(Attribute::coordsize, kCoordinateSize)
                              .SetAttr(Namespace::o, Attribute::spt, kPictureShape)
                              .SetAttr(Namespace::o, Attribute::preferrelative, ST_TrueFalse::t)
                              .SetAttr(Attribute::path, "m@4@5l@4@11@9@11@9@5xe")
                              .SetAttr(Attribute::filled, ST_TrueFalse::f)
                              .SetAttr(Attribute::stroked, ST_TrueFalse::f);
    WriteMiteredStroke(type);
    const CXmlNode formulas = type.AddChild(Element::formulas);
    for (const std::string_view formula : kFormulas) formulas.AddChild(Element::f).SetAttr(Attribute::eqn, formula);
    SetRectanglePath(type.AddChild(Element::path).SetAttr(Namespace::o, Attribute::extrusionok, ST_TrueFalse::f));
    WriteLock(type, Attribute::aspectratio);
}

// Two parts belong to the object: the embedded data, reached through the OLEObject element, and
// the preview image, which the shape displays. The shape is written first, and the OLEObject
// element then names it.
void WriteOleObject(CXmlNode container, const CFExportObject& object, const CFExportOle& ole,
                    CFRelationships& relationships, std::int64_t z_index) {
    relationships.Add(RelationshipType::oleObject, ole.embedding.name, ole.embedding.id);
    relationships.Add(RelationshipType::image, ole.preview.name, ole.preview.id);
    WriteOleShape(container, object, ole.preview.id, z_index);
    container.AddChild(Namespace::o, Element::OLEObject)
        .SetAttr(Attribute::Type, ST_OLEType::Embed)
        .SetAttr(Attribute::ProgID, ole.prog_id)
        .SetAttr(Attribute::ShapeID, object.name)
        .SetAttr(Attribute::DrawAspect, ST_OLEDrawAspect::Content)
        .SetAttr(Attribute::ObjectID, object.id)
        .SetAttr(Namespace::r, Attribute::id, MakeRId(ole.embedding.id));
}

}  // namespace qn
