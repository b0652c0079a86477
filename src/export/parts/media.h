#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/vocabulary/package_types.h"
#include "export/features/drawings/export_object.h"

namespace qn {

class CFPackage;

// Turns the payloads of objects into numbered parts of the package: pictures and previews under /word/media
// (media.cpp), the storages of embedded objects under /word/embeddings (embeddings.cpp) and the data of controls under
// /customXML (custom_xml.cpp). `desc` gives the size of the box that stands in for a missing picture. Payloads must
// stay as they are until the package is saved, which deflates what they hold.
class MediaParts {
public:
    explicit MediaParts(CFPackage& package) : package_(package) {}

    // Nothing for an image of a type that a package cannot hold.
    std::optional<CFExportPicture> AddPicture(const HostObjectHeaderEx& desc, ByteView payload);
    std::optional<CFExportPicture> AddControl(const HostObjectHeaderEx& desc, ByteView payload, NetControlKind kind);

    // A compound file that cannot be opened is written as it is, with a box for its picture and no class name.
    CFExportOle WriteOleEmbedding(const HostObjectHeaderEx& desc, ByteView compound_file);

private:
    std::optional<CFExportPicture> AddPicture(const HostObjectHeaderEx& desc, ByteView payload,
                                              std::u16string_view stem, std::uint32_t& counter);
    MediaPart AddMetafile(std::u16string_view stem, std::uint32_t number, ByteView made);
    MediaPart AddPart(std::u16string name, ContentKind kind, ByteView made);
    MediaPart AddLastingPart(std::u16string name, ContentKind kind, ByteView from_payload);

    CFPackage& package_;
    std::uint32_t images_ = 0;
    std::uint32_t controls_ = 0;
    std::uint32_t ole_objects_ = 0;
};

// The box that stands in for a picture of this size.
Bytes PlaceholderFor(const HostObjectHeaderEx& desc);

}  // namespace qn
