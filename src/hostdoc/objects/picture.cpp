/*
 * Makes the small metafile pieces that pictures need: a box to stand in for missing data, and the
 * placeable header that states a metafile's size. Both are fixed packed structs, filled in and
 * appended as raw bytes, so their field order and sizes are the file format itself.
 */
#include "hostdoc/objects/picture.h"

#include <array>
#include <bit>
#include <functional>
#include <numeric>

#include "base/numeric.h"
#include "base/units.h"

namespace qn {
namespace {

struct PlaceableHeader {
    static constexpr std::uint32_t kKey = 0x9AC6CDD7;

    U32 key = kKey;
    U16 handle;
    I16 left;
    I16 top;
    I16 right = 192;
    I16 bottom = 192;
    U16 units_per_inch = 96;
    U32 reserved;
    U16 checksum;
};
static_assert(sizeof(PlaceableHeader) == 22);

// Sizes in a metafile count 16-bit words, and coordinates come y first.
struct PlaceholderMetafile {
    // The sizes must agree with the structs: 9 + 5 + 5 + 7 + 3 = 29 words, or 58 bytes, and the
    // rectangle is the largest record with 7. A change to any record changes these numbers too.
    struct {
        U16 type = 1;
        U16 header_words = 9;
        U16 version = 0x0300;
        U32 words = 29;
        U16 objects;
        U32 largest_record_words = 7;
        U16 unused;
    } header;
    struct {
        U32 words = 5;
        U16 function = 0x020B;
        I16 y, x;
    } set_window_origin;
    struct {
        U32 words = 5;
        U16 function = 0x020C;
        I16 height, width;
    } set_window_extent;
    struct {
        U32 words = 7;
        U16 function = 0x041B;
        I16 bottom, right, top, left;
    } rectangle;
    struct {
        U32 words = 3;
        U16 function;
    } end;
};
static_assert(sizeof(PlaceholderMetafile) == 58);

}  // namespace

void PictureRecord::SetUnknownFormatText() {
    // Any content at all, an OLE part included, leaves the record as it is, so a second call does
    // nothing.
    if (!image_part.empty() || !placeholder.empty() || !text.empty() || !ole_part.empty()) return;
    if (width != 0 && height != 0) {
        placeholder = MakePlaceholderMetafile(width, height);
        format = ImageFormat::wmf;
    } else {
        text = kUnknownFormatText;
    }
}

Bytes MakePlaceholderMetafile(std::int32_t width, std::int32_t height) {
    // The window is as large as the rectangle, so the box fills it in whatever unit the caller
    // measures: twips from SetUnknownFormatText, HIMETRIC from PresentationOf.
    PlaceholderMetafile metafile;
    // A metafile's coordinates are signed 16-bit: a larger box is drawn as large as they can say.
    metafile.set_window_extent.width = metafile.rectangle.right = Saturate<std::int16_t>(width);
    metafile.set_window_extent.height = metafile.rectangle.bottom = Saturate<std::int16_t>(height);
    Bytes bytes;
    AppendRecord(bytes, metafile);
    return bytes;
}

bool HasPlaceableHeader(ByteView image) {
    // The size test comes first to keep the read within the bytes.
    return image.size() > sizeof(PlaceableHeader) && image.Read<PlaceableHeader>().key == PlaceableHeader::kKey;
}

ByteView WithoutPlaceableHeader(ByteView image) {
    return HasPlaceableHeader(image) ? image.From(sizeof(PlaceableHeader)) : image;
}

void AppendPlaceableHeader(Bytes& out, std::int32_t width, std::int32_t height) {
    PlaceableHeader header;
    // A size of 2880 by 1440 at 1440 units per inch is two inches by one. Each side stops at
    // 32,767 by itself, so a larger picture can lose its proportions.
    if (width > 0 && height > 0) {
        header.right = Saturate<std::int16_t>(width);
        header.bottom = Saturate<std::int16_t>(height);
        header.units_per_inch = kTwipsPerInch;
    }
    const auto words = std::bit_cast<std::array<std::uint16_t, sizeof header / 2>>(header);
    // The checksum is the XOR of the words before it. Its own word takes part as well, which
    // changes nothing as long as it is still zero.
    header.checksum = std::accumulate(words.begin(), words.end(), std::uint16_t{0}, std::bit_xor<std::uint16_t>());
    AppendRecord(out, header);
}

}  // namespace qn
