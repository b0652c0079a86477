#include "import/features/drawings/object_parts.h"

#include <optional>

#include "base/numeric.h"
#include "base/zip/part.h"
#include "base/zip/zip_package.h"
#include "import/document_location.h"
#include "import/package_index.h"

namespace qn {
namespace {

// Null unless the relationship has this type, in either spelling.
const RelationshipEntry* FindRelationship(const PackageIndex& package, std::u16string_view id, RelationshipType type,
                                          RelationshipType strict_type) {
    const RelationshipEntry* entry = id.empty() ? nullptr : package.FindDocumentRelationship(id);
    return entry != nullptr && (entry->type == type || entry->type == strict_type) ? entry : nullptr;
}

// Nothing for what is not an image at all.
std::optional<ImageFormat> FormatOf(std::optional<ContentKind> kind) {
    if (!kind) return std::nullopt;
    switch (*kind) {
    case ContentKind::gif: return ImageFormat::gif;
    case ContentKind::jpeg: return ImageFormat::jpeg;
    case ContentKind::pict: return ImageFormat::pict;
    case ContentKind::png: return ImageFormat::png;
    case ContentKind::tiff: return ImageFormat::tiff;
    case ContentKind::bmp:
    case ContentKind::xBmp:
    case ContentKind::xMsBmp: return ImageFormat::bmp;
    case ContentKind::emf: return ImageFormat::emf;
    case ContentKind::wmf: return ImageFormat::wmf;
    case ContentKind::unknownImage: return ImageFormat::unknown;
    default: return std::nullopt;
    }
}

}  // namespace

bool ObjectParts::ResolveBlip(std::u16string_view id, BlipMode mode, PictureRecord& picture) const {
    const PackageIndex& package = context_.package;
    const auto* image = FindRelationship(package, id, RelationshipType::image, RelationshipType::strictImage);
    if (image == nullptr) return false;
    if (image->IsInternal() && mode != BlipMode::linked) {
        picture.image_part = package.ResolvePartPath(image->target);
        const auto format = FormatOf(package.GetPartContentType(picture.image_part));
        picture.format = format.value_or(ImageFormat::unknown);
        return format.has_value();
    }
    if (image->IsExternal() && mode != BlipMode::embedded) {
        SetLink(image->target, picture);
        return !picture.text.empty();
    }
    return false;
}

void ObjectParts::SetLink(std::u16string_view target, PictureRecord& picture) const {
    picture.text = target;
    if (target != kUnknownFormatText) picture.text = context_.location.Resolve(target, LocationUse::picture);
}

void ObjectParts::ReadImagePart(PictureRecord& picture) {
    const Part* part = picture.image_part.empty() ? nullptr : context_.package.FindPart(picture.image_part);
    bool usable = part != nullptr && part->Size() != 0;
    const auto kind = context_.package.GetPartContentType(picture.image_part);
    if (usable && (kind == ContentKind::wmf || kind == ContentKind::unknownImage)) {
        const Content content = Inspect(*part);
        if (content == Content::placeableMetafile) picture.format = ImageFormat::wmf;
        usable = content != Content::damaged;
    }
    if (usable) {
        picture.text.clear();
        CountImageBytes(*part);
    } else {
        picture.image_part.clear();
        picture.SetUnknownFormatText();
    }
}

// Fails before anything is inflated for the host when one large part is used more often than a host document can
// hold. The claims are believed only of parts that are sound, so that a damaged one fails as it would alone.
void ObjectParts::CountImageBytes(const Part& part) {
    const ZipPackage& archive = context_.package.Archive();
    if (counted_parts_.empty()) counted_parts_.resize(archive.PartCount());
    Require(part.Number() < counted_parts_.size());
    counted_parts_[part.Number()] = true;
    if (const auto total = IfFits<std::uint32_t>(std::uint64_t{image_bytes_} + part.Size())) {
        image_bytes_ = *total;
        return;
    }
    archive.ForEachPart([this](const Part& member) {
        if (counted_parts_[member.Number()]) Require(member.IsSound(), ResultCode::unreadable);
    });
    ThrowFilterError(ResultCode::outOfMemory);
}

std::u16string ObjectParts::FindHyperlink(std::u16string_view id) const {
    const auto* link =
        FindRelationship(context_.package, id, RelationshipType::hyperlink, RelationshipType::strictHyperlink);
    if (link == nullptr || !link->IsExternal()) return {};
    return context_.location.Resolve(link->target, LocationUse::hyperlink);
}

std::u16string ObjectParts::FindEmbedding(std::u16string_view id) const {
    const auto* embedding =
        FindRelationship(context_.package, id, RelationshipType::oleObject, RelationshipType::strictOleObject);
    if (embedding == nullptr || !embedding->IsInternal()) return {};
    std::u16string name = context_.package.ResolvePartPath(embedding->target);
    if (context_.package.GetPartContentType(name) != ContentKind::oleObject) return {};
    return name;
}

std::u16string ObjectParts::LoadControlPart(std::u16string_view id) {
    const PackageIndex& package = context_.package;
    const auto* data = FindRelationship(package, id, RelationshipType::customXml, RelationshipType::strictCustomXml);
    if (data == nullptr || !data->IsInternal()) return {};
    // The target may be the part's full name without its leading slash.
    std::u16string name = package.FindPart(data->target) ? data->target : package.ResolvePartPath(data->target);
    const Part* part = package.FindPart(name);
    if (part == nullptr || part->Size() == 0 || Inspect(*part) == Content::damaged) return {};
    return name;
}

ObjectParts::Content ObjectParts::Inspect(const Part& part) {
    const auto [known, is_new] = inspected_.try_emplace(&part, Content::damaged);
    if (is_new) {
        if (const auto bytes = part.GetDataArray()) {
            known->second = HasPlaceableHeader(*bytes) ? Content::placeableMetafile : Content::other;
        }
    }
    return known->second;
}

}  // namespace qn
