/*
 * Writes a picture as DrawingML, either as an anchor with position, wrapping and stacking level or
 * as an inline element in the text. WritePicture first registers the relationships, then builds
 * the holder, and then fills the pic element with its names, image reference and shape. The
 * relationship ids are the link between these steps: the ids registered by Relate are the same
 * ones that the blip and the control extension refer to. Whether picture.link is empty decides
 * between an embedded and an external image, and each place that asks must decide alike.
 */
#include "export/features/drawings/picture_writer.h"

#include <algorithm>

#include "base/text.h"
#include "base/units.h"
#include "base/vocabulary/values.h"
#include "export/features/drawings/z_order.h"

namespace qn {
namespace {

// The image takes the same id whether it is a part of the package or an external target, so
// WriteBlipFill only has to choose the matching attribute.
void Relate(CFRelationships& relationships, const CFExportPicture& picture) {
    if (const auto& control = picture.control)
        relationships.Add(RelationshipType::customXml, control->data.name, control->data.id);
    if (picture.link.empty()) {
        relationships.Add(RelationshipType::image, picture.image.name, picture.image.id);
    } else {
        relationships.AddExternal(RelationshipType::image, picture.link, picture.image.id);
    }
}

// The distance attributes are unsigned in the schema, so negative values become 0: -20 twips give
// 0, and 144 twips give 91440 EMU.
void SetDistances(CXmlNode element, const HostSides<I16>& distances) {
    const auto emu = [](std::int32_t twips) { return TwipsToEmu(std::max(twips, 0)); };
    element.SetAttr(Attribute::distT, emu(distances.top))
        .SetAttr(Attribute::distB, emu(distances.bottom))
        .SetAttr(Attribute::distL, emu(distances.left))
        .SetAttr(Attribute::distR, emu(distances.right));
}

void SetSize(CXmlNode element, const CFExportObject& object) {
    element.SetAttr(Attribute::cx, TwipsToEmu(object.Width())).SetAttr(Attribute::cy, TwipsToEmu(object.Height()));
}

// The product is formed in 64 bits and then clamped, since posOffset holds a 32-bit integer. At
// 635 EMU to the twip, offsets beyond about 3.38 million twips stop at the limit instead of
// wrapping round.
void WriteOffset(CXmlNode position, std::int64_t twips) {
    position.AddChild(Element::posOffset).SetText(Saturate<std::int32_t>(twips * kEmuPerTwip));
}

// Center wins over left when both flags are set, and right is what remains. It is asked only for
// objects that are aligned.
ST_AlignH AlignmentOf(const CFExportObject& object) {
    if (object.Has(HostObjectFlags::kAlignCenter)) return ST_AlignH::center;
    return object.Has(HostObjectFlags::kAlignLeft) ? ST_AlignH::left : ST_AlignH::right;
}

void WritePosition(CXmlNode anchor, const CFExportObject& object) {
    // The schema requires this element even though the anchor's simplePos attribute is 0, which
    // tells readers to ignore its coordinates.
    anchor.AddChild(Element::simplePos).SetAttr(Attribute::x, 0).SetAttr(Attribute::y, 0);
    const CXmlNode across = anchor.AddChild(Element::positionH).SetAttr(Attribute::relativeFrom, ST_RelFromH::column);
    if (object.IsAligned()) {
        across.AddChild(Element::align).SetText(AlignmentOf(object));
    } else {
        WriteOffset(across, object.Left());
    }
    // Alignment replaces only the horizontal offset; the vertical position is a distance from the
    // paragraph in both cases.
    WriteOffset(anchor.AddChild(Element::positionV).SetAttr(Attribute::relativeFrom, ST_RelFromV::paragraph),
                object.Top());
}

void WriteWrap(CXmlNode anchor, HostWrap wrap) {
    switch (wrap) {
    case HostWrap::topAndBottom: anchor.AddChild(Element::wrapTopAndBottom); break;
    case HostWrap::square:
        anchor.AddChild(Element::wrapSquare).SetAttr(Attribute::wrapText, ST_WrapText::bothSides);
        break;
    default: anchor.AddChild(Element::wrapNone); break;
    }
}

// The children have a fixed order in the schema: position, extent, wrap, and then the docPr and
// graphic that WritePicture appends to the returned anchor.
CXmlNode WriteAnchor(CXmlNode drawing, const CFExportObject& object, ZOrder::Level level) {
    const CXmlNode anchor = drawing.AddChild(Namespace::wp, Element::anchor);
    SetDistances(anchor, object.desc.distances);
    anchor.SetAttr(Attribute::simplePos, 0)
        .SetAttr(Attribute::relativeHeight, level.relative_height)
        .SetAttr(Attribute::behindDoc, level.behind_text)
        .SetAttr(Attribute::locked, object.Has(HostObjectFlags::kNoMove))
        .SetAttr(Attribute::layoutInCell, 1)
        .SetAttr(Attribute::allowOverlap, 1)
        .SetAttr(Attribute::hidden, object.Has(HostObjectFlags::kHidden) ? ST_OnOff::true_ : ST_OnOff::false_);
    WritePosition(anchor, object);
    SetSize(anchor.AddChild(Element::extent), object);
    WriteWrap(anchor, object.desc.wrap);
    return anchor;
}

// An inline picture moves with the text like a character, so it has no position, wrap or stacking
// level.
CXmlNode WriteInline(CXmlNode drawing, const CFExportObject& object) {
    const CXmlNode element = drawing.AddChild(Namespace::wp, Element::inline_);
    SetDistances(element, object.desc.distances);
    SetSize(element.AddChild(Element::extent), object);
    return element;
}

void WriteLocks(CXmlNode properties, const CFExportObject& object) {
    // An object with neither flag gets no empty a:picLocks.
    if (!object.Has(HostObjectFlags::kNoMove | HostObjectFlags::kNoResize)) return;
    const CXmlNode locks = properties.AddChild(Namespace::a, Element::picLocks);
    if (object.Has(HostObjectFlags::kNoMove)) locks.SetAttr(Attribute::noMove, 1);
    if (object.Has(HostObjectFlags::kNoResize)) locks.SetAttr(Attribute::noResize, 1);
}

void WriteNetControlExtension(CXmlNode properties, const CFExportPicture::Control& control) {
    const CXmlNode element = properties.AddChild(Namespace::a, Element::extLst)
                                 .AddChild(Element::ext)
                                 .SetAttr(Attribute::uri, kNetControlExtensionUri)
                                 .AddChild(Namespace::qn19, Element::NetControl)
                                 .SetAttr(Attribute::val, control.kind);
    // The version is written only where it differs from kVersion, so a missing attribute stands
    // for that value.
    if (control.version != NetControlRecord::kVersion) element.SetAttr(Attribute::version, control.version);
    // This id resolves through the customXml relationship that Relate adds for the same control.
    element.SetAttr(Namespace::r, Attribute::id, MakeRId(control.data.id));
}

// Without a backslash rfind returns npos, and adding 1 wraps to 0, so the whole text is kept. A
// link of pics\a.png gives a.png.
std::u16string LinkedFileName(const std::u16string& link) {
    return link.substr(link.rfind(u'\\') + 1);
}

void WriteNonVisualProperties(CXmlNode pic, const CFExportObject& object, const CFExportPicture& picture) {
    const CXmlNode non_visual = pic.AddChild(Element::nvPicPr);
    // The id here is always 0; the object's own id goes on docPr. An embedded picture with object
    // id 7 is named "Image 7", a linked one after its file.
    non_visual.AddChild(Element::cNvPr)
        .SetAttr(Attribute::id, 0)
        .SetAttr(Attribute::name,
                 picture.link.empty() ? u"Image " + FormatInt(object.id) : LinkedFileName(picture.link));
    const CXmlNode properties = non_visual.AddChild(Element::cNvPicPr);
    WriteLocks(properties, object);
    if (picture.control) WriteNetControlExtension(properties, *picture.control);
}

void WriteBlipFill(CXmlNode pic, const CFExportPicture& picture) {
    const CXmlNode fill = pic.AddChild(Element::blipFill);
    // The attribute must agree with Relate: r:embed for an image in the package, r:link for an
    // external target.
    fill.AddChild(Namespace::a, Element::blip)
        .SetAttr(Namespace::r, picture.link.empty() ? Attribute::embed : Attribute::link, MakeRId(picture.image.id));
    fill.AddChild(Namespace::a, Element::stretch).AddChild(Element::fillRect);
}

void WriteShapeProperties(CXmlNode pic, const CFExportObject& object) {
    const CXmlNode properties = pic.AddChild(Element::spPr);
    // A transform without a size hides a picture from readers, where an extent without one does not.
    if (object.Width() > 0 && object.Height() > 0) {
        const CXmlNode transform = properties.AddChild(Namespace::a, Element::xfrm);
        transform.AddChild(Element::off).SetAttr(Attribute::x, 0).SetAttr(Attribute::y, 0);
        SetSize(transform.AddChild(Element::ext), object);
    }
    // The geometry is written even when the transform is left out. The empty avLst means that the
    // rectangle has no adjusted values.
    properties.AddChild(Namespace::a, Element::prstGeom)
        .SetAttr(Attribute::prst, ST_ShapeType::rect)
        .AddChild(Element::avLst);
}

}  // namespace

void WritePicture(CXmlNode run, const CFExportObject& object, const CFExportPicture& picture,
                  CFRelationships& relationships, ZOrder& z_order) {
    Relate(relationships, picture);
    const CXmlNode drawing = run.AddChild(Element::drawing);
    // Only a floating picture asks for a stacking level, so inline pictures leave the shared order
    // untouched.
    const CXmlNode holder =
        object.Floats() ? WriteAnchor(drawing, object, z_order.NextPictureLevel(object)) : WriteInline(drawing, object);

    const CXmlNode names =
        holder.AddChild(Element::docPr).SetAttr(Attribute::id, object.id).SetAttr(Attribute::name, object.name);
    // The full link is kept here, since the name inside the pic element holds only the file name.
    if (!picture.link.empty()) names.SetAttr(Attribute::descr, picture.link);

    const CXmlNode pic = holder.AddChild(Namespace::a, Element::graphic)
                             .AddChild(Element::graphicData)
                             .SetAttr(Attribute::uri, UriOf(Namespace::pic))
                             .AddChild(Namespace::pic, Element::pic);
    WriteNonVisualProperties(pic, object, picture);
    WriteBlipFill(pic, picture);
    WriteShapeProperties(pic, object);
}

}  // namespace qn
