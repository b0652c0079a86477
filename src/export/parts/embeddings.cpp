#include <utility>

#include "export/package/package.h"
#include "export/parts/media.h"
#include "hostdoc/objects/ole_preview.h"
#include "platform/ole_storage.h"

namespace qn {

// The storage and its picture share their number.
CFExportOle MediaParts::WriteOleEmbedding(const HostObjectHeaderEx& desc, ByteView compound_file) {
    // A storage that cannot be opened still goes as it came; what it cached for a picture is lost.
    platform::OleObjectInfo object = platform::InspectOleObject(compound_file).value_or(platform::OleObjectInfo());
    const std::uint32_t number = ++ole_objects_;
    return {.preview = AddMetafile(u"OLEImage", number, PresentationOf(object, desc.width, desc.height)),
            .embedding = AddLastingPart(NumberedPartName(u"/word/embeddings/OLEObject", number, u".bin"),
                                        ContentKind::oleObject, compound_file),
            .prog_id = std::move(object.prog_id)};
}

}  // namespace qn
