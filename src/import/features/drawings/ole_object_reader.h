#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "import/features/drawings/drawing_context.h"

namespace qn {

class ObjectParts;
struct FrameRecord;
struct PictureRecord;

// The embedded objects of one w:object or w:pict. Linked objects and icons are not kept, so their previews stay plain
// pictures.
class OleObjectReader {
public:
    OleObjectReader(const DrawingContext& context, const ObjectParts& parts) : context_(context), parts_(parts) {}

    // Start handlers of o:OLEObject and w:objectEmbed.
    void OnOleObject();
    void OnObjectEmbed();

    // Makes each picture that an object names the preview of that object. A VML shape that an object names is given a
    // picture of its own where it has none.
    void AttachTo(PictureRecord& picture) const;
    void AttachTo(FrameRecord& frame) const;

    // Ids are not unique in a document: a header may use those of the body again.
    void Clear();

private:
    using PartsById = std::unordered_map<std::uint32_t, std::u16string>;

    void Add(PartsById& objects, std::uint32_t key, std::u16string_view relationship_id);
    static void AttachTo(PictureRecord& picture, const PartsById& objects, std::uint32_t key);

    const DrawingContext& context_;
    const ObjectParts& parts_;
    PartsById by_vml_id_;
    PartsById by_drawing_id_;
};

}  // namespace qn
