/*
 * Gives an OLE object's compound file the cached picture that the host shows. The preview is tried
 * first, and the object is opened for a picture of its own only when the preview yields no
 * metafile. That picture falls back from cached metafile to cached bitmap to empty box, so
 * PresentationOf has something to return in each case. Bitmap sizes are checked against the bytes
 * at hand before any pixels are drawn.
 */
#include "hostdoc/objects/ole_preview.h"

#include <cstdlib>
#include <utility>

#include "base/numeric.h"
#include "base/units.h"
#include "base/zip/zip_package.h"
#include "hostdoc/objects/png_preview.h"
#include "hostdoc/records/bitmap_records.h"
#include "platform/ole_storage.h"

namespace qn {
namespace {

constexpr std::size_t kCompoundFileHeaderSize = 512;

std::optional<Bytes> PreviewMetafile(const OlePreview& preview) {
    switch (preview.format) {
    case ImageFormat::png: return PngToWmf(preview.image);
    case ImageFormat::emf: return platform::ConvertEnhancedMetafile(preview.image);
    case ImageFormat::wmf: return platform::LoadMetafile(WithoutPlaceableHeader(preview.image));
    default: return std::nullopt;
    }
}

// The three colour masks are part of every header but the shortest.
std::uint64_t PixelOffset(const BitmapHeader& header) {
    // A longer header already counts the masks in its size, so only a 40-byte one adds 12 bytes
    // for them. An 8-bit bitmap with colors_used 0 has its pixels at 40 + 256 * 4 = 1064.
    const bool masks_follow = header.compression == BitmapCompression::bitFields && header.size == sizeof header;
    const std::uint64_t colors =
        header.colors_used != 0 ? header.colors_used.Get() : IndexableColors(header.bits_per_pixel);
    return header.size + (masks_follow ? 3 * sizeof(U32) : 0) + colors * sizeof(BitmapColor);
}

// The width must be positive, since it is widened to unsigned. Ten pixels of 24 bits give a stride
// of 32 bytes, while compressed rows have no fixed length and rely on image_size.
std::uint64_t PixelBytes(const BitmapHeader& header, std::int16_t rows) {
    const bool plain =
        header.compression == BitmapCompression::none || header.compression == BitmapCompression::bitFields;
    return plain ? BitmapStride(header.width, header.bits_per_pixel) * rows : header.image_size.Get();
}

}  // namespace

std::optional<Bytes> BuildOleStorage(ByteView compound_file, const OlePreview& preview) {
    if (compound_file.size() <= kCompoundFileHeaderSize || !IsCompoundFile(compound_file)) return std::nullopt;
    std::optional<Bytes> metafile = PreviewMetafile(preview);
    if (!metafile) {
        // The host shows an object through its storage, so one that cannot be opened is better left its picture.
        std::optional<platform::OleObjectInfo> object = platform::InspectOleObject(compound_file);
        if (!object) return std::nullopt;
        // What the export will give as the object's picture, and then find again as its preview.
        metafile = PresentationOf(*object, preview.width, preview.height);
    }
    return platform::CachePresentation(compound_file, *metafile, TwipsToHimetric(preview.width),
                                       TwipsToHimetric(preview.height));
}

Bytes PresentationOf(platform::OleObjectInfo& object, std::int32_t width, std::int32_t height) {
    // This empties the caller's object, so its metafile must not be used afterwards.
    if (!object.metafile.empty()) return std::move(object.metafile);
    if (std::optional<Bytes> drawn = DibToMetafile(object.bitmap)) return std::move(*drawn);
    return MakePlaceholderMetafile(TwipsToHimetric(width), TwipsToHimetric(height));
}

std::optional<Bytes> DibToMetafile(ByteView dib) {
    if (dib.size() < sizeof(BitmapHeader)) return std::nullopt;
    const auto header = dib.Read<BitmapHeader>();
    const std::int16_t width = IfFits<std::int16_t>(header.width.Get()).value_or(0);
    // The lowest 32-bit height has no positive 32-bit counterpart, hence the 64-bit step. A size
    // beyond 16 bits becomes 0 and is refused below.
    const std::int16_t height = IfFits<std::int16_t>(std::abs(std::int64_t{header.height})).value_or(0);
    if (header.size < sizeof header || width <= 0 || height == 0) return std::nullopt;

    const std::uint64_t offset = PixelOffset(header);
    const std::uint64_t size = PixelBytes(header, height);
    if (size == 0 || !dib.Has(offset, size)) return std::nullopt;
    return platform::DrawBitmapIntoMetafile({dib.Sub(0, offset), dib.Sub(offset, size), width, height}, {});
}

}  // namespace qn
