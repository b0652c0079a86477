// The same bytes as each thing that an embedded object is made of: its compound file and every kind of preview.

#include <cstdlib>

#include "hostdoc/objects/ole_preview.h"
#include "hostdoc/objects/png_preview.h"
#include "platform/metafile.h"
#include "platform/ole_storage.h"

namespace {

// Whatever the host is given, changed or not, must open again.
void AddPreview(qn::ByteView compound_file, qn::ImageFormat format, qn::ByteView image) {
    const auto stored = qn::BuildOleStorage(compound_file, {format, image, 1440, 720});
    if (stored && !qn::platform::InspectOleObject(*stored)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qn::ByteView bytes(data, size);
    if (const auto object = qn::platform::InspectOleObject(bytes)) qn::DibToMetafile(object->bitmap);
    AddPreview(bytes, qn::ImageFormat::wmf, qn::MakePlaceholderMetafile(100, 100));
    AddPreview(bytes, qn::ImageFormat::gif, bytes);

    qn::DibToMetafile(bytes);
    qn::PngToWmf(bytes);
    qn::platform::LoadMetafile(bytes);
    qn::platform::ConvertEnhancedMetafile(bytes);
    return 0;
}
