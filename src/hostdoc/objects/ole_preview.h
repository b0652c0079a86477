#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "hostdoc/objects/picture.h"
#include "platform/ole_storage.h"

namespace qn {

// The picture that a DOCX keeps beside an embedded object.
struct OlePreview {
    ImageFormat format = ImageFormat::unknown;
    ByteView image;          // the whole part: a WMF may begin with its placeable header
    std::int32_t width = 0;  // twips
    std::int32_t height = 0;
};

// The compound file with the preview as its cached presentation, which is what the host shows. Where the preview is
// not a usable WMF, EMF or PNG, the presentation is the one that PresentationOf gives for the file as it came. Nothing
// when the bytes are no compound file of more than 512 bytes or one that cannot be opened, or the presentation cannot
// be added: the object is then written as a plain picture.
std::optional<Bytes> BuildOleStorage(ByteView compound_file, const OlePreview& preview);

// The picture of an object whose compound file holds `object`: its cached metafile, else its cached bitmap drawn, else
// an empty box of the object's size in twips.
Bytes PresentationOf(platform::OleObjectInfo& object, std::int32_t width, std::int32_t height);

// A metafile that draws a packed device-independent bitmap; nothing when the bytes do not hold a whole one.
std::optional<Bytes> DibToMetafile(ByteView dib);

}  // namespace qn
