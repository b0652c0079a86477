/*
 * Walks shapes and groups, and passes each child to the reader that handles it. A shape or group
 * at the top describes the frame that is already current, while members and nested groups open a
 * frame first and close it in their end handler. An image that fills a shape waits in pictures_
 * until the shape has been read, because text found later decides whether it is shown.
 */
#include "import/features/drawings/shape_reader.h"

#include <algorithm>

#include "base/units.h"
#include "import/features/drawings/doc_pr_reader.h"
#include "import/features/drawings/frame_builder.h"
#include "import/features/drawings/picture_reader.h"
#include "import/features/drawings/shape_properties_reader.h"
#include "import/parser.h"

namespace qn {
namespace {

// Shapes and groups have a namespace from 2008 and one from 2010; Strict keeps both with the anchors.
Element ShapeElement(const Parser& parser) {
    const Namespace space = parser.Space();
    const bool matches = space == Namespace::wps || space == Namespace::wps2008 || space == Namespace::strictWp;
    return matches ? parser.Name() : Element::unknown;
}

Element GroupElement(const Parser& parser) {
    const Namespace space = parser.Space();
    // The Strict namespace passes both this test and the one in ShapeElement, so there only the
    // element name tells a shape from a group.
    const bool matches = space == Namespace::wpg || space == Namespace::wpg2008 || space == Namespace::strictWp;
    return matches ? parser.Name() : Element::unknown;
}

void ReadInset(AttrValue value, std::int64_t& inset) {
    // A negative inset becomes 0, and an unreadable one keeps the value already there.
    if (const auto twips = value.ParseEmuOrMeasureAsTwips()) inset = std::max(*twips, 0);
}

}  // namespace

// There is no end handler here: an image that fills the shape is left pending in pictures_ for the
// caller, whereas EndMemberShape takes that of a member.
void ShapeReader::BeginShape() {
    if (ShapeElement(parser_) != Element::wsp) return;
    properties_.ResetShapeColors();
    parser_.Descend(Bind<&ShapeReader::OnShapeChild>(this));
}

void ShapeReader::OnShapeChild() {
    switch (ShapeElement(parser_)) {
    case Element::cNvPr: doc_pr_.ReadDocPr(); break;
    case Element::cNvSpPr: ReadShapeKind(); break;
    case Element::spPr: parser_.Descend(Bind<&ShapeReader::OnShapePropertiesChild>(this)); break;
    case Element::style: properties_.ReadStyle(); break;
    case Element::txbx:
    case Element::textbox: parser_.Descend(Bind<&FrameBuilder::OnTextBoxChild>(&frames_)); break;
    case Element::bodyPr: ReadBodyProperties(); break;
    default: break;
    }
}

void ShapeReader::OnShapePropertiesChild() {
    properties_.OnShapeGeometry();
    if (parser_.NameIn(Namespace::a) == Element::blipFill) pictures_.ReadBlipFill();
}

void ShapeReader::ReadShapeKind() {
    const auto text_box = parser_.Attributes().FindAttribute(Attribute::txBox);
    // Has to be known before spPr and bodyPr are read: ReadGeometry leaves a text box alone, and
    // ReadBodyProperties ignores other shapes.
    if (text_box && text_box->ParseBoolean() == true) frames_.Current().record.shape_type = ShapeType::textBox;
}

void ShapeReader::ReadBodyProperties() {
    FrameRecord& frame = frames_.Current().record;
    if (frame.shape_type != ShapeType::textBox) return;
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        switch (attributes.Name()) {
        case Attribute::lIns: ReadInset(attributes.Value(), frame.insets.left); break;
        case Attribute::tIns: ReadInset(attributes.Value(), frame.insets.top); break;
        case Attribute::rIns: ReadInset(attributes.Value(), frame.insets.right); break;
        case Attribute::bIns: ReadInset(attributes.Value(), frame.insets.bottom); break;
        default: break;
        }
    }
    parser_.Descend(Bind<&ShapeReader::OnBodyPrChild>(this));
}

void ShapeReader::OnBodyPrChild() {
    if (parser_.NameIn(Namespace::a) == Element::spAutoFit) frames_.Current().record.fits_text = true;
}

void ShapeReader::OnGroupRoot() {
    if (GroupElement(parser_) != Element::wgp) return;
    OpenFrame& group = frames_.Current();
    group.record.is_group = true;
    group.may_be_inline = true;
    group.limited_in_header = true;
    // A default child space for a group whose properties give none. The size is in twips at this
    // point, so 1440 becomes 914400 EMU, and a member's EMU then match the group one to one.
    group.child_size = {group.size.x * kEmuPerTwip, group.size.y * kEmuPerTwip};
    parser_.Descend(Bind<&ShapeReader::OnGroupShapeChild>(this));
}

void ShapeReader::OnGroupShapeChild() {
    // Tested at each child, not once, because the group's own properties can hide it after the
    // walk has begun.
    if (frames_.Current().hidden) return;
    if (parser_.NameIn(Namespace::pic) == Element::pic) return pictures_.BeginGroupPicture();
    if (ShapeElement(parser_) == Element::wsp) return BeginMemberShape();
    switch (GroupElement(parser_)) {
    case Element::cNvPr: doc_pr_.ReadDocPr(); break;
    case Element::grpSpPr: properties_.ReadProperties(); break;
    case Element::pic: pictures_.BeginGroupPicture(); break;
    case Element::grpSp:
        frames_.BeginGroup();
        // The nested group's children come back to this same handler, with the inner group as the
        // current frame until FinishObject closes it.
        parser_.DescendSameHandler(Bind<&FrameBuilder::FinishObject>(&frames_));
        break;
    default: break;
    }
}

void ShapeReader::BeginMemberShape() {
    // A member has no border until ApplyLine finds one in its own line or in the theme's.
    frames_.BeginFrame().record.stroked = false;
    properties_.ResetShapeColors();
    parser_.Descend(Bind<&ShapeReader::OnShapeChild>(this), Bind<&ShapeReader::EndMemberShape>(this));
}

// The picture has to be taken before FinishObject, while the member's frame is current. Its size
// is left empty, as for a group picture. Discard drops an image that is not shown because the
// shape has text, which would otherwise turn up in the next member.
void ShapeReader::EndMemberShape() {
    if (pictures_.ShowsImage(frames_.Current().record)) {
        frames_.Current().SetPicture(pictures_.TakePicture({}));
    }
    pictures_.Discard();
    frames_.FinishObject();
}

}  // namespace qn
