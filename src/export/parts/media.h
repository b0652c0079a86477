#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/bytes.h"
#include "base/vocabulary/package_types.h"
#include "export/features/drawings/export_object.h"

namespace qn {

class CFPackage;
struct ImageKind;

// The images that the package holds, found by their bytes, so that every picture which shows one refers to one part.
class SharedImages {
public:
    static std::size_t HashOf(ByteView bytes);

    // The part that holds exactly these bytes as an image of this kind, or null. `hash` is HashOf(bytes).
    const CFPartName* Find(ContentKind kind, ByteView bytes, std::size_t hash) const;

    // `bytes` must stay as they are as long as this.
    void Add(ContentKind kind, ByteView bytes, std::size_t hash, const CFPartName& part);

    // Bytes that the export made, kept until the package has been saved.
    ByteView Keep(Bytes made) { return made_.emplace_back(std::move(made)); }

private:
    struct Image {
        ContentKind kind = ContentKind::unknownImage;
        ByteView bytes;
        CFPartName part;
    };

    std::unordered_multimap<std::size_t, Image> images_;
    std::deque<Bytes> made_;
};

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
    // How the image parts of one kind of object are named, and whether objects of the kind may share them.
    struct Naming {
        std::u16string_view stem;
        std::uint32_t& counter;
        bool shared = false;
    };

    std::optional<CFExportPicture> AddPicture(const HostObjectHeaderEx& desc, ByteView payload, Naming naming);
    MediaPart AddImage(Naming naming, const ImageKind& kind, ByteView lasting_image);
    MediaPart AddMetafile(std::u16string_view stem, std::uint32_t number, ByteView made);
    MediaPart AddPart(std::u16string name, ContentKind kind, ByteView made);
    MediaPart AddLastingPart(std::u16string name, ContentKind kind, ByteView from_payload);

    CFPackage& package_;
    SharedImages shared_;
    std::uint32_t images_ = 0;
    std::uint32_t controls_ = 0;
    std::uint32_t ole_objects_ = 0;
};

// The box that stands in for a picture of this size.
Bytes PlaceholderFor(const HostObjectHeaderEx& desc);

// Whether the payload of a picture holds an image or a link to one, rather than standing for a box.
bool HoldsImage(ByteView payload);

}  // namespace qn
