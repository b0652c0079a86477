/*
 * Turns VML elements into frames. An element handler opens a frame, reads the attributes into the
 * builder's current frame and gives the parser a handler for the children, which fill in the same
 * frame or, inside a group, open frames of their own. Shape types take the same path, but at their
 * end they are set aside under the index of their id, and a later v:shape that refers to one
 * copies its properties. All steps work on the current frame, so one must be open before
 * attributes or children are read.
 */
#include "import/features/drawings/vml_reader.h"

#include <utility>

#include "hostdoc/text/string_table.h"
#include "import/features/drawings/drawing_attributes.h"
#include "import/features/drawings/object_parts.h"
#include "import/features/drawings/vml_attributes.h"

namespace qn {
namespace {

constexpr Point kDefaultChildSize = {1000, 1000};

}  // namespace

bool VmlReader::OnSimpleShape() {
    switch (parser_.NameIn(Namespace::v)) {
    case Element::rect: BeginVmlShape(ShapeType::rectangle); return true;
    case Element::roundrect: BeginVmlShape(ShapeType::roundedRectangle); return true;
    case Element::oval: BeginVmlShape(ShapeType::oval); return true;
    case Element::shape: BeginVmlShape(ShapeType::other); return true;
    case Element::shapetype: BeginShapeType(); return true;
    default: return false;
    }
}

void VmlReader::OnVmlShape() {
    switch (parser_.NameIn(Namespace::v)) {
    case Element::group: BeginVmlGroup(); break;
    case Element::textbox: BeginStandaloneTextBox(); break;
    default: OnSimpleShape(); break;
    }
}

void VmlReader::BeginVmlShape(ShapeType type) {
    OpenFrame& frame = frames_.BeginFrame();
    frame.record.shape_type = type;
    frame.may_be_inline = parser_.Name() == Element::shape;
    ReadShapeAttributes();
    DescendIntoFrame(Bind<&VmlReader::OnVmlShapeChild>(this));
}

void VmlReader::BeginVmlGroup() {
    // The default goes in before the attributes are read, so that a size among them can replace
    // it.
    frames_.BeginGroup().child_size = kDefaultChildSize;
    ReadShapeAttributes();
    DescendIntoFrame(Bind<&VmlReader::OnVmlGroupChild>(this));
}

void VmlReader::OnVmlGroupChild() {
    switch (parser_.NameIn(Namespace::v)) {
    case Element::group: BeginVmlGroup(); break;
    case Element::image: BeginVmlImage(); break;
    default:
        if (!OnSimpleShape()) OnVmlShapeChild();
        break;
    }
}

// A v:image names its picture among these.
VmlReader::ImageReference VmlReader::ReadShapeAttributes() {
    OpenFrame& frame = frames_.Current();
    ImageReference image;
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        switch (attributes.NameIn(Namespace::v)) {
        case Attribute::id: frame.record.name_index = context_.names.Intern(attributes.Value().Text()); break;
        case Attribute::type:
            if (parser_.Name() == Element::shape) ApplyShapeType(attributes.Value().Text(), frame);
            break;
        // An unreadable value differs from canvas too and hides the group; a group without the
        // attribute is not hidden here.
        case Attribute::editas:
            // Any other kind of group is a diagram.
            if (frame.record.is_group && attributes.Value().ParseEnum<ST_EditAs>() != ST_EditAs::canvas) {
                frame.hidden = true;
            }
            break;
        default:
            ReadVmlAttribute(attributes, frame);
            ReadImageAttribute(image);
            break;
        }
    }
    return image;
}

// Must follow the attributes, since the name and size they give decide whether the frame is
// hidden. A hidden frame gets an empty handler for its children, but FinishObject still runs at
// its end, so the frame does not stay open.
void VmlReader::DescendIntoFrame(ElementHandler children) {
    frames_.CheckHiddenName();
    OpenFrame& frame = frames_.Current();
    frame.HideUnlessSized();
    parser_.Descend(frame.hidden ? ElementHandler() : children, Bind<&FrameBuilder::FinishObject>(&frames_));
}

// Goes around DescendIntoFrame: a type is a pattern that needs no size of its own, and its end
// must lead to EndShapeType, not to FinishObject.
void VmlReader::BeginShapeType() {
    frames_.BeginFrame();
    ReadShapeAttributes();
    const ElementHandler children = Bind<&VmlReader::OnVmlShapeChild>(this);
    parser_.Descend(frames_.Current().hidden ? ElementHandler() : children, Bind<&VmlReader::EndShapeType>(this));
}

// Taking the frame off the builder keeps the type from becoming an object of the document. A type
// with name index 0 is dropped. Of two types with the same id the first stays, as try_emplace
// leaves an existing entry alone.
void VmlReader::EndShapeType() {
    OpenFrame type = frames_.TakeCurrent();
    const std::uint32_t name = type.record.name_index;
    if (name != 0) shape_types_.try_emplace(name, std::move(type));
}

// For the reference "#t75" the hash is cut off and "t75" is interned, which gives the index under
// which the type with that id was stored. The type must therefore end before the shape that uses
// it; an unknown reference changes nothing.
void VmlReader::ApplyShapeType(std::u16string_view reference, OpenFrame& shape) {
    if (reference.starts_with(u'#')) reference.remove_prefix(1);
    const auto found = shape_types_.find(context_.names.Intern(reference));
    if (found == shape_types_.end()) return;
    const FrameRecord& type = found->second.record;
    shape.wrap_given = shape.wrap_given || found->second.wrap_given;
    shape.record.shape_type = type.shape_type;
    shape.record.wrap_distances = type.wrap_distances;
    shape.record.fill_color = type.fill_color;
    shape.record.border_width = type.border_width;
    shape.record.picture = type.picture;
    // Each shape that refers to the type gets its own copy of the text, so the size is charged to
    // the budget before the copy is made.
    repeated_text_boxes_.Spend(type.captured_content.size());
    shape.record.captured_content = type.captured_content;
}

void VmlReader::OnVmlShapeChild() {
    if (parser_.NameIn(Namespace::w10) == Element::wrap) return ReadWrap();
    switch (parser_.NameIn(Namespace::v)) {
    case Element::wrap: ReadWrap(); break;
    case Element::fill: OnVmlFill(); break;
    case Element::imagedata: OnVmlImageData(); break;
    case Element::textbox: BeginVmlTextBox(); break;
    default: break;
    }
}

void VmlReader::ReadWrap() {
    OpenFrame& frame = frames_.Current();
    // Set even if the type is absent or unreadable: the element alone counts as a wrap.
    frame.wrap_given = true;
    const auto value = parser_.Attributes().FindAttribute(Attribute::type);
    const auto type = value ? value->ParseEnum<ST_WrapType>() : std::nullopt;
    if (!type) return;
    switch (*type) {
    case ST_WrapType::none: frame.SetWrap(FrameWrap::none); break;
    case ST_WrapType::topAndBottom: frame.SetWrap(FrameWrap::topAndBottom); break;
    default: frame.SetWrap(FrameWrap::around); break;
    }
}

void VmlReader::OnVmlFill() {
    OpenFrame& frame = frames_.Current();
    const std::u16string picture_id = ReadVmlFill(parser_.Attributes(), frame.record);
    if (!picture_id.empty() && !frame.record.is_group) frame.fill_picture = ResolveImage({.id = picture_id});
}

void VmlReader::OnVmlImageData() {
    const FrameRecord& frame = frames_.Current().record;
    // The first picture stays, be it from the shape type or from an earlier v:imagedata.
    if (frame.is_group || frame.picture) return;
    ImageReference image;
    while (parser_.Attributes().NextAttribute()) ReadImageAttribute(image);
    SetImage(image);
}

void VmlReader::BeginVmlImage() {
    frames_.BeginFrame();
    // The picture is set before the descent because the handlers of v:imagedata and v:textbox
    // check whether the frame has one.
    SetImage(ReadShapeAttributes());
    DescendIntoFrame(Bind<&VmlReader::OnVmlShapeChild>(this));
}

void VmlReader::ReadImageAttribute(ImageReference& image) {
    AttributeIterator& attributes = parser_.Attributes();
    if (IsRelationshipId(attributes)) image.id = attributes.Value().Text();
    if (attributes.NameIn(Namespace::o) == Attribute::href) image.href = attributes.Value().Text();
}

void VmlReader::SetImage(const ImageReference& image) {
    if (std::optional<PictureRecord> picture = ResolveImage(image)) frames_.Current().SetPicture(std::move(*picture));
}

// The relationship id goes first. The href counts when the id yields neither an image part nor a
// text; without an href there is then no picture at all.
std::optional<PictureRecord> VmlReader::ResolveImage(const ImageReference& image) {
    PictureRecord picture;
    parts_.ResolveBlip(image.id, ObjectParts::BlipMode::either, picture);
    if (picture.image_part.empty() && picture.text.empty()) {
        if (image.href.empty()) return std::nullopt;
        parts_.SetLink(image.href, picture);
    }
    parts_.ReadImagePart(picture);
    return picture;
}

// Here the text box is a frame of its own, and DescendIntoFrame hides it unless it has a size.
void VmlReader::BeginStandaloneTextBox() {
    OpenFrame& frame = frames_.BeginFrame();
    frame.record.shape_type = ShapeType::textBox;
    frame.limited_in_header = false;
    ReadTextBoxAttributes();
    DescendIntoFrame(Bind<&FrameBuilder::OnTextBoxChild>(&frames_));
}

// Fills the frame of the surrounding shape, which has its own end handler, so none is given here.
// Groups, pictures and frames that already have text, even text copied from a shape type, are
// passed over.
void VmlReader::BeginVmlTextBox() {
    const FrameRecord& frame = frames_.Current().record;
    if (frame.is_group || frame.picture || !frame.captured_content.empty()) return;
    ReadTextBoxAttributes();
    parser_.Descend(Bind<&FrameBuilder::OnTextBoxChild>(&frames_));
}

void VmlReader::ReadTextBoxAttributes() {
    OpenFrame& frame = frames_.Current();
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        switch (attributes.Name()) {
        case Attribute::id: frame.record.name_index = context_.names.Intern(attributes.Value().Text()); break;
        case Attribute::inset: frame.record.insets = ReadVmlInset(attributes.Value().Text()); break;
        case Attribute::insetmode:
            if (attributes.Value().ParseEnum<ST_InsetMode>() != ST_InsetMode::custom) frame.record.insets = {};
            break;
        case Attribute::style: ParseVmlStyle(attributes.Value().Text(), frame); break;
        default: break;
        }
    }
}

}  // namespace qn
