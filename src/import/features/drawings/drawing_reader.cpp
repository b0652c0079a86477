#include "import/features/drawings/drawing_reader.h"

#include <span>
#include <utility>

#include "base/numeric.h"
#include "import/fields/field_reader.h"
#include "import/story.h"

namespace qn {
namespace {

// The first of a picture's own length, its frame's and its object's that is positive.
std::int32_t FirstKnown(std::int32_t own, std::int64_t of_frame, std::int64_t of_object) {
    return own > 0 ? own : Saturate<std::int32_t>(of_frame > 0 ? of_frame : of_object);
}

}  // namespace

void DrawingReader::BeginPict() {
    OpenBracket(false, Bind<&DrawingReader::OnPictChild>(this));
}

void DrawingReader::BeginObject() {
    OpenBracket(true, Bind<&DrawingReader::OnObjectChild>(this));
    AttributeIterator& attributes = context_.parser.Attributes();
    while (attributes.NextAttribute()) {
        const std::int32_t twips = attributes.Value().ParseTwipsMeasure().value_or(0);
        if (attributes.WordAttribute() == Attribute::dxaOrig) bracket_.original_size.x = twips;
        if (attributes.WordAttribute() == Attribute::dyaOrig) bracket_.original_size.y = twips;
    }
}

void DrawingReader::OnObjectOrPict() {
    const Element element = context_.parser.WordElement();
    if (element == Element::pict && context_.fields.CanOutputText()) BeginPict();
    if (element == Element::object && context_.fields.CanOutputText()) BeginObject();
}

void DrawingReader::OpenBracket(bool is_object, ElementHandler children) {
    CTextBuffer& buffer = context_.story.buffer;
    bracket_ = {is_object, buffer.Anchors().size(), Frames().Size(), buffer.Pictures().size()};
    context_.parser.Descend(children, Bind<&DrawingReader::EndObjectOrPict>(this));
}

void DrawingReader::OnPictChild() {
    if (context_.parser.NameIn(Namespace::o) == Element::OLEObject) return ole_objects_.OnOleObject();
    vml_.OnVmlShape();
}

void DrawingReader::OnObjectChild() {
    if (context_.parser.NameIn(Namespace::o) == Element::OLEObject) return ole_objects_.OnOleObject();
    switch (context_.parser.WordElement()) {
    case Element::objectEmbed: ole_objects_.OnObjectEmbed(); break;
    case Element::drawing: BeginDrawing(); break;
    default: vml_.OnSimpleShape(); break;
    }
}

// The shapes of a w:pict float unless the last is an inline picture. Nothing of a w:object floats.
void DrawingReader::EndObjectOrPict() {
    AttachOleObjects();
    if (!MakeLastPictureInline() && !bracket_.is_object) return;
    context_.story.buffer.Anchors().resize(bracket_.anchors);
    Frames().Truncate(bracket_.frames);
}

void DrawingReader::AttachOleObjects() {
    CTextBuffer& buffer = context_.story.buffer;
    for (const AnchorEntry& anchor : std::span(buffer.Anchors()).subspan(bracket_.anchors)) {
        ole_objects_.AttachTo(Frames().At(anchor.frame));
    }
    for (PictureRecord& picture : std::span(buffer.Pictures()).subspan(bracket_.pictures)) {
        ole_objects_.AttachTo(picture);
    }
    ole_objects_.Clear();
}

bool DrawingReader::MakeLastPictureInline() {
    const std::vector<AnchorEntry>& anchors = context_.story.buffer.Anchors();
    if (anchors.size() == bracket_.anchors) return false;
    FrameRecord& frame = Frames().At(anchors.back().frame);
    if (!frame.picture || !(bracket_.is_object || frame.is_inline)) return false;

    PictureRecord& picture = *frame.picture;
    picture.name_index = frame.name_index;
    picture.width = FirstKnown(picture.width, frame.extents.Width(), bracket_.original_size.x);
    picture.height = FirstKnown(picture.height, frame.extents.Height(), bracket_.original_size.y);
    frames_.AppendInlinePicture(std::move(picture));
    return true;
}

}  // namespace qn
