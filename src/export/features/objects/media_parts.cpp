/*
 * Turns the payloads of pictures, controls and OLE objects into package parts, and answers the
 * part names and relationship ids by which the document refers to them. A picture ends as a link,
 * a generated metafile or a part with its own image data. Controls use the same private AddPicture
 * for their preview, with another stem and counter. The counters are members, so numbers run on
 * from one call to the next.
 */
#include "export/features/objects/media_parts.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "base/units.h"
#include "export/package/package.h"
#include "hostdoc/object_desc.h"
#include "hostdoc/ole_preview.h"
#include "platform/ole_storage.h"

namespace qn {
namespace {

struct ImageKind {
    std::u16string_view type;
    std::u16string_view ending;
    ContentKind content = ContentKind::unknownImage;
};

constexpr ImageKind kMetafile{u"wmf", u".wmf", ContentKind::wmf};
// Types are listed without a dot, and two spellings may share an ending: both jpeg and jpg give
// .jpg.
constexpr ImageKind kImageKinds[] = {
    {u"bmp", u".bmp", ContentKind::xBmp},  {u"emf", u".emf", ContentKind::emf},   {u"gif", u".gif", ContentKind::gif},
    {u"jpeg", u".jpg", ContentKind::jpeg}, {u"jpg", u".jpg", ContentKind::jpeg},  {u"png", u".png", ContentKind::png},
    {u"tif", u".tif", ContentKind::tiff},  {u"tiff", u".tif", ContentKind::tiff}, kMetafile,
};

// Ignores case, so "PNG" finds the png row. The answer points into the constant table and stays
// valid; it is null for a type that is not listed.
const ImageKind* ImageKindFromType(std::u16string_view type) {
    const auto kind =
        std::ranges::find_if(kImageKinds, [&](const ImageKind& row) { return EqualNoCase(row.type, type); });
    return kind == std::end(kImageKinds) ? nullptr : kind;
}

std::u16string MediaName(std::u16string_view stem, std::uint32_t number, const ImageKind& kind) {
    return NumberedPartName(std::u16string(u"/word/media/").append(stem), number, kind.ending);
}

// The size comes from the object's twips: an inch, 1440 twips, is 2540 in himetric.
Bytes PlaceholderFor(const HostObjectHeaderEx& desc) {
    return MakePlaceholderMetafile(TwipsToHimetric(desc.width), TwipsToHimetric(desc.height));
}

// Tries the cached metafile, then the cached bitmap, then a placeholder, so there is a preview in
// every case. The metafile is moved out of `object`, which must not be asked for it again.
Bytes PreviewOf(platform::OleObjectInfo& object, const HostObjectHeaderEx& desc) {
    if (!object.metafile.empty()) return std::move(object.metafile);
    if (std::optional<Bytes> drawn = DibToMetafile(object.bitmap)) return std::move(*drawn);
    return PlaceholderFor(desc);
}

MediaPart RelatedPart(CFPackage& package, const CFPackagePart& part) {
    return {part.Name(), package.NextRelationshipId()};
}

}  // namespace

std::optional<CFExportPicture> MediaParts::AddPicture(const HostObjectHeaderEx& desc, ByteView payload) {
    return AddPicture(desc, payload, u"image", images_);
}

// The data and the preview share their name and number.
std::optional<CFExportPicture> MediaParts::AddControl(const HostObjectHeaderEx& desc, ByteView payload,
                                                      NetControlKind kind) {
    const ControlPayload control = ReadControlPayload(payload);
    // Without data it is an ordinary picture: it takes the image stem and counter, and controls_
    // does not move.
    if (control.data.empty()) return AddPicture(desc, control.preview);

    const std::u16string stem = ToUtf16(ValueName(kind));
    // `previews` keeps the old count because AddPicture raises its counter before use. From 4,
    // controls_ becomes 5 and names the data, and `previews` also reaches 5 for the picture.
    std::uint32_t previews = controls_++;
    const MediaPart data =
        AddLastingPart(NumberedPartName(u"/customXML/" + stem, controls_, u".xml"), ContentKind::textXml, control.data);
    std::optional<CFExportPicture> picture = AddPicture(desc, control.preview, stem, previews);
    if (picture) picture->control = {kind, control.version, data};
    return picture;
}

CFExportOle MediaParts::WriteOleEmbedding(const HostObjectHeaderEx& desc, ByteView compound_file) {
    // A storage that cannot be opened still goes as it came; what it cached for a picture is lost.
    platform::OleObjectInfo object = platform::InspectOleObject(compound_file).value_or(platform::OleObjectInfo());
    const std::uint32_t number = ++ole_objects_;
    // Braced initializers run in order, so the preview takes its relationship id before the
    // embedding does.
    return {.preview = AddPart(MediaName(u"OLEImage", number, kMetafile), kMetafile.content, PreviewOf(object, desc)),
            .embedding = AddLastingPart(NumberedPartName(u"/word/embeddings/OLEObject", number, u".bin"),
                                        ContentKind::oleObject, compound_file),
            .prog_id = std::move(object.prog_id)};
}

std::optional<CFExportPicture> MediaParts::AddPicture(const HostObjectHeaderEx& desc, ByteView payload,
                                                      std::u16string_view stem, std::uint32_t& counter) {
    const PicturePayload picture = ReadPicturePayload(payload);
    // The link is filtered before the test, so one that has no characters left counts as no link.
    std::u16string link = KeepXmlCharacters(picture.link);
    // A linked picture needs a relationship id but no part, and leaves the counter as it was.
    if (!link.empty() && link != kUnknownFormatText)
        return CFExportPicture{.image = {.id = package_.NextRelationshipId()}, .link = std::move(link)};

    if (picture.image.empty()) {
        return CFExportPicture{
            .image = AddPart(MediaName(stem, ++counter, kMetafile), kMetafile.content, PlaceholderFor(desc))};
    }
    if (const ImageKind* kind = ImageKindFromType(picture.type)) {
        return CFExportPicture{.image =
                                   AddLastingPart(MediaName(stem, ++counter, *kind), kind->content, picture.image)};
    }
    // Nothing has been added or counted for an unlisted type, so the numbering has no gap.
    return std::nullopt;
}

// For bytes generated here, which are temporaries of the caller's expression and end with it.
MediaPart MediaParts::AddPart(std::u16string name, ContentKind kind, ByteView made) {
    CFPackagePart& part = package_.AddPart(std::move(name), kind);
    part.SetData(made);
    return RelatedPart(package_, part);
}

// For bytes that come from the caller's payload, not from a temporary made here.
MediaPart MediaParts::AddLastingPart(std::u16string name, ContentKind kind, ByteView from_payload) {
    CFPackagePart& part = package_.AddPart(std::move(name), kind);
    part.SetLastingData(from_payload);
    return RelatedPart(package_, part);
}

}  // namespace qn
