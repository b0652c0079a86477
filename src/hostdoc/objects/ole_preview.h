#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"
#include "hostdoc/objects/picture.h"

namespace qn {

// The picture that a DOCX keeps beside an embedded object.
struct OlePreview {
    ImageFormat format = ImageFormat::unknown;
    ByteView image;          // the whole part: a WMF may begin with its placeable header
    std::int32_t width = 0;  // twips
    std::int32_t height = 0;
};

// The compound file with the preview as its cached presentation, which is what the host shows. It comes back unchanged
// when the preview is not a usable WMF, EMF or PNG. Nothing when the bytes are no compound file of more than 512 bytes
// or one that cannot be opened, or the presentation cannot be added: the object is then written as a plain picture.
std::optional<Bytes> BuildOleStorage(ByteView compound_file, const OlePreview& preview);

// A metafile that draws a packed device-independent bitmap; nothing when the bytes do not hold a whole one.
std::optional<Bytes> DibToMetafile(ByteView dib);

}  // namespace qn
