#include "import/features/drawings/ole_object_reader.h"

#include <utility>

#include "hostdoc/frames/frame.h"
#include "hostdoc/host_params.h"
#include "hostdoc/text/string_table.h"
#include "import/features/drawings/drawing_attributes.h"
#include "import/features/drawings/object_parts.h"
#include "import/parser.h"

namespace qn {

void OleObjectReader::OnOleObject() {
    bool embedded = false;
    bool shows_content = false;
    std::uint32_t shape = 0;
    std::u16string id;
    AttributeIterator& attributes = context_.parser.Attributes();
    while (attributes.NextAttribute()) {
        const AttrValue value = attributes.Value();
        if (IsRelationshipId(attributes)) id = value.Text();
        switch (attributes.NameIn(Namespace::o)) {
        case Attribute::Type: embedded = value.ParseEnum<ST_OLEType>() == ST_OLEType::Embed; break;
        case Attribute::DrawAspect:
            shows_content = value.ParseEnum<ST_OLEDrawAspect>() == ST_OLEDrawAspect::Content;
            break;
        case Attribute::ShapeID: shape = context_.names.Intern(value.Text()); break;
        default: break;
        }
    }
    if (embedded && shows_content && shape != 0) Add(by_vml_id_, shape, id);
}

void OleObjectReader::OnObjectEmbed() {
    bool shows_content = false;
    std::uint32_t shape = 0;
    std::u16string id;
    AttributeIterator& attributes = context_.parser.Attributes();
    while (attributes.NextAttribute()) {
        const AttrValue value = attributes.Value();
        if (IsRelationshipId(attributes)) id = value.Text();
        switch (attributes.WordAttribute()) {
        case Attribute::drawAspect:
            shows_content = value.ParseEnum<ST_ObjectDrawAspect>() == ST_ObjectDrawAspect::content;
            break;
        case Attribute::shapeId: shape = value.ParseUInt32().value_or(0); break;
        default: break;
        }
    }
    if (shows_content) Add(by_drawing_id_, shape, id);
}

void OleObjectReader::Add(PartsById& objects, std::uint32_t key, std::u16string_view relationship_id) {
    if (context_.params.skips_ole_objects) return;
    std::u16string part = parts_.FindEmbedding(relationship_id);
    if (!part.empty()) objects.try_emplace(key, std::move(part));
}

void OleObjectReader::AttachTo(PictureRecord& picture) const {
    if (picture.drawing_id) AttachTo(picture, by_drawing_id_, *picture.drawing_id);
}

void OleObjectReader::AttachTo(FrameRecord& frame) const {
    if (!frame.picture && !frame.is_group && by_vml_id_.contains(frame.vml_id)) {
        // An object without a preview is shown by the box that its compound file then caches.
        frame.picture.emplace();
        frame.shape_type = ShapeType::picture;
        frame.captured_content.clear();
    }
    if (frame.picture) {
        const bool by_drawing_id = frame.picture->drawing_id.has_value();
        AttachTo(*frame.picture, by_drawing_id ? by_drawing_id_ : by_vml_id_,
                 frame.picture->drawing_id.value_or(frame.vml_id));
    }
    for (FrameRecord& member : frame.members) AttachTo(member);
}

void OleObjectReader::AttachTo(PictureRecord& picture, const PartsById& objects, std::uint32_t key) {
    const auto found = objects.find(key);
    if (found != objects.end()) picture.ole_part = found->second;
}

void OleObjectReader::Clear() {
    by_vml_id_ = PartsById();
    by_drawing_id_ = PartsById();
}

}  // namespace qn
