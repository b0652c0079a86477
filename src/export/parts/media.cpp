/*
 * Turns pictures into media parts and gives each use a relationship id. AddPicture sorts a payload
 * into a link, a missing picture, a known image type or nothing, and AddImage then reuses a part
 * with the same bytes or adds a new one. SharedImages finds such parts by hash and compares the
 * bytes themselves. The parts hold views of payloads, or of bytes kept in SharedImages, so both
 * must last until the package is saved.
 */
#include "export/parts/media.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "base/text.h"
#include "base/units.h"
#include "export/package/package.h"
#include "hostdoc/objects/object_desc.h"
#include "hostdoc/objects/ole_preview.h"

namespace qn {

// Links the type named in a payload to the file ending and content kind of its part.
struct ImageKind {
    std::u16string_view type;
    std::u16string_view ending;
    ContentKind content = ContentKind::unknownImage;
};

namespace {

constexpr ImageKind kMetafile{u"wmf", u".wmf", ContentKind::wmf};
// Several types may share an ending and a content kind, as "jpeg" and "jpg" do, so their images
// can share a part too.
constexpr ImageKind kImageKinds[] = {
    {u"bmp", u".bmp", ContentKind::xBmp},  {u"emf", u".emf", ContentKind::emf},   {u"gif", u".gif", ContentKind::gif},
    {u"jpeg", u".jpg", ContentKind::jpeg}, {u"jpg", u".jpg", ContentKind::jpeg},  {u"png", u".png", ContentKind::png},
    {u"tif", u".tif", ContentKind::tiff},  {u"tiff", u".tif", ContentKind::tiff}, kMetafile,
};

const ImageKind* ImageKindFromType(std::u16string_view type) {
    const auto kind =
        std::ranges::find_if(kImageKinds, [&](const ImageKind& row) { return EqualNoCase(row.type, type); });
    // Null tells the caller that the type has no row here. Case does not matter, so "PNG" finds
    // "png".
    return kind == std::end(kImageKinds) ? nullptr : kind;
}

std::u16string MediaName(std::u16string_view stem, std::uint32_t number, const ImageKind& kind) {
    return NumberedPartName(std::u16string(u"/word/media/").append(stem), number, kind.ending);
}

// Empty when the picture is not linked.
std::u16string LinkOf(const PicturePayload& picture) {
    std::u16string link = KeepXmlCharacters(picture.link);
    // This text stands for no link, just as an empty one does.
    if (link == kUnknownFormatText) link.clear();
    return link;
}

MediaPart RelatedPart(CFPackage& package, const CFPackagePart& part) {
    // Each call takes a new relationship id from the package.
    return {part.Name(), package.NextRelationshipId()};
}

}  // namespace

std::size_t SharedImages::HashOf(ByteView bytes) {
    return std::hash<std::string_view>{}(bytes.Chars());
}

const CFPartName* SharedImages::Find(ContentKind kind, ByteView bytes, std::size_t hash) const {
    // A hash only narrows the search. Kind and bytes must both match, since different images can
    // have the same hash.
    for (auto [match, end] = images_.equal_range(hash); match != end; ++match) {
        const Image& image = match->second;
        if (image.kind == kind && SameBytes(image.bytes.Chars(), bytes.Chars())) return &image.part;
    }
    return nullptr;
}

// Different images of one hash are compared one by one. So that images made to collide cannot make that quadratic,
// those beyond the first few are not shared.
void SharedImages::Add(ContentKind kind, ByteView bytes, std::size_t hash, const CFPartName& part) {
    constexpr std::size_t kMostOfOneHash = 8;
    // A ninth image with the same hash is not recorded, so each later use of it gets a part of its
    // own. The output is larger but still correct.
    if (images_.count(hash) < kMostOfOneHash) images_.emplace(hash, Image{kind, bytes, part});
}

Bytes PlaceholderFor(const HostObjectHeaderEx& desc) {
    // The size in the object header is in twips, while the metafile wants hundredths of a
    // millimeter.
    return MakePlaceholderMetafile(TwipsToHimetric(desc.width), TwipsToHimetric(desc.height));
}

bool HoldsImage(ByteView payload) {
    const PicturePayload picture = ReadPicturePayload(payload);
    // Follows the same tests as AddPicture, which draws a box when both image and link are empty.
    return !picture.image.empty() || !LinkOf(picture).empty();
}

std::optional<CFExportPicture> MediaParts::AddPicture(const HostObjectHeaderEx& desc, ByteView payload) {
    // Naming holds a reference to images_, so the count goes on from picture to picture.
    return AddPicture(desc, payload, {.stem = u"image", .counter = images_, .shared = true});
}

std::optional<CFExportPicture> MediaParts::AddPicture(const HostObjectHeaderEx& desc, ByteView payload, Naming naming) {
    const PicturePayload picture = ReadPicturePayload(payload);
    std::u16string link = LinkOf(picture);
    // A link wins over image bytes in the same payload. It takes a relationship id but adds no
    // part.
    if (!link.empty()) return CFExportPicture{.image = {.id = package_.NextRelationshipId()}, .link = std::move(link)};

    // The box is made here and would be gone after the call, so shared_ keeps its bytes for the
    // part to refer to.
    if (picture.image.empty())
        return CFExportPicture{.image = AddImage(naming, kMetafile, shared_.Keep(PlaceholderFor(desc)))};
    if (const ImageKind* kind = ImageKindFromType(picture.type))
        return CFExportPicture{.image = AddImage(naming, *kind, picture.image)};
    return std::nullopt;
}

// A picture repeated many times, such as a logo or a bullet, is written once.
MediaPart MediaParts::AddImage(Naming naming, const ImageKind& kind, ByteView lasting_image) {
    const auto add = [&] {
        // The counter rises only when a part is really added, so a reused image leaves no gap in
        // the numbers.
        return AddLastingPart(MediaName(naming.stem, ++naming.counter, kind), kind.content, lasting_image);
    };
    // Unshared images, such as the previews of controls, always get a new part, as their number
    // must match that of the data.
    if (!naming.shared) return add();
    const std::size_t hash = SharedImages::HashOf(lasting_image);
    if (const CFPartName* known = shared_.Find(kind.content, lasting_image, hash))
        return {*known, package_.NextRelationshipId()};
    MediaPart added = add();
    shared_.Add(kind.content, lasting_image, hash, added.name);
    return added;
}

MediaPart MediaParts::AddMetafile(std::u16string_view stem, std::uint32_t number, ByteView made) {
    return AddPart(MediaName(stem, number, kMetafile), kMetafile.content, made);
}

MediaPart MediaParts::AddPart(std::u16string name, ContentKind kind, ByteView made) {
    CFPackagePart& part = package_.AddPart(std::move(name), kind);
    part.SetData(made);
    return RelatedPart(package_, part);
}

MediaPart MediaParts::AddLastingPart(std::u16string name, ContentKind kind, ByteView from_payload) {
    // For bytes that last until the package is saved: payloads, and boxes kept by shared_.
    CFPackagePart& part = package_.AddPart(std::move(name), kind);
    part.SetLastingData(from_payload);
    return RelatedPart(package_, part);
}

}  // namespace qn
