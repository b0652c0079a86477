/*
 * Checks how preview images become the metafile that an OLE storage caches. Png and Chunk assemble
 * the input, and RecordsOf and BitmapIn take the converted metafile apart, so assertions can look
 * at single records. The storage tests compare with a box of the object's size, the outcome for a
 * preview that cannot be used. The rest covers enhanced metafiles carried inside plain ones and
 * the size checks on bitmaps.
 */
#include "hostdoc/objects/ole_preview.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <map>
#include <numeric>

#include "hostdoc/objects/png_preview.h"
#include "hostdoc/records/bitmap_records.h"
#include "platform/ole_storage.h"
#include "support/ole.h"

namespace qn {
namespace {

using namespace test;

constexpr std::uint16_t kCreatePalette = 0x00F7, kSetWindowExtent = 0x020C, kEscape = 0x0626, kStretchDib = 0x0F43;

// The parameters of a metafile's records, by function.
std::map<std::uint16_t, std::vector<Bytes>> RecordsOf(const Bytes& metafile) {
    std::map<std::uint16_t, std::vector<Bytes>> records;
    EXPECT_EQ(ByteView(metafile).Read<std::uint32_t>(6) * 2, metafile.size());
    for (ByteReader in(ByteView(metafile).From(18)); !in.Rest().empty();) {
        // A record starts with its own length in 16-bit words, itself included. Reading it through
        // Rest leaves the position alone, so Take returns the record from its first byte.
        const ByteView record = in.Take(2 * in.Rest().Read<std::uint32_t>());
        records[record.Read<std::uint16_t>(4)].push_back(Join({}, record.From(6)));
    }
    return records;
}

Bytes BitmapIn(const Bytes& metafile) {
    // The bitmap follows 22 bytes of drawing parameters; without such a record, at(0) throws and
    // the test fails.
    return Join({}, ByteView(RecordsOf(metafile)[kStretchDib].at(0)).From(22));
}

Bytes BigEndian(std::uint64_t value) {
    // Longs writes four little-endian bytes, which reversed make the order PNG uses.
    const Bytes bytes = Longs({static_cast<std::int64_t>(value)});
    return {bytes.rbegin(), bytes.rend()};
}

Bytes Chunk(std::string_view type, const Bytes& data) {
    const Bytes body = Join(Join({}, BytesOfElements(type)), data);
    // The length counts the data alone, while the CRC covers type and data.
    return Join(Join(BigEndian(data.size()), body), BigEndian(crc32_z(0, body.data(), body.size())));
}

// Only the first row has pixels.
Bytes Png(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t color_type, const Bytes& row,
          const Bytes& chunks = {}) {
    const Bytes filtered = Join({0}, row);
    Bytes deflated(100);
    // Goes in as the room in the buffer and comes out as the length written, to which the buffer
    // is then cut.
    uLongf size = 100;
    compress(deflated.data(), &size, filtered.data(), static_cast<uLong>(filtered.size()));
    deflated.resize(size);
    const Bytes header = Join(Join(BigEndian(width), BigEndian(height)), Bytes{depth, color_type, 0, 0, 0});
    const Bytes head = Join({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, Chunk("IHDR", header));
    // Extra chunks go before IDAT, where a palette or a resolution has to stand.
    return Join(Join(Join(head, chunks), Chunk("IDAT", deflated)), Chunk("IEND", {}));
}

TEST(OlePreview, EveryKindOfPngBecomesABitmap) {
    // Depth 2 shows the unpacking: 0xD0 holds the pixels 3 and 1, kept as bytes, with greys in
    // steps of 255 / 3 = 85. Of 16-bit samples the high byte stays, alpha is dropped, colours turn
    // to blue, green, red, and rows are padded to four bytes.
    const struct {
        Bytes png;
        int bits;
        Bytes second_color;  // blue, green, red
        Bytes row;
        int palette_entries;
    } cases[] = {
        {Png(2, 1, 1, 0, {0x40}), 1, {255, 255, 255}, {0x40, 0, 0, 0}, 2},
        {Png(2, 1, 2, 0, {0xD0}), 8, {85, 85, 85}, {3, 1, 0, 0}, 4},
        {Png(2, 1, 4, 0, {0xF1}), 4, {17, 17, 17}, {0xF1, 0, 0, 0}, 16},
        {Png(2, 1, 16, 4, {7, 0, 9, 9, 8, 0, 9, 9}), 8, {1, 1, 1}, {7, 8, 0, 0}, 256},
        {Png(2, 1, 8, 3, {1, 0}, Chunk("PLTE", {1, 2, 3, 4, 5, 6})), 8, {6, 5, 4}, {1, 0, 0, 0}, 2},
        {Png(2, 1, 8, 6, {1, 2, 3, 9, 4, 5, 6, 9}), 24, {}, {3, 2, 1, 6, 5, 4, 0, 0}, 256},
        {Png(2, 1, 16, 2, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}), 24, {}, {3, 2, 1, 6, 5, 4, 0, 0}, 256},
    };
    for (const auto& [png, bits, second_color, row, palette_entries] : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << +png[24] << ", colour type " << +png[25]);
        const Bytes metafile = PngToWmf(png).value();
        const Bytes bitmap = BitmapIn(metafile);
        // A height of -1 means that the rows run from top to bottom, and 3780 pixels per metre is
        // used when the PNG names no resolution.
        EXPECT_EQ(Join({}, ByteView(bitmap).Sub(0, 32)),
                  Longs({40, 2, -1, 1 | bits << 16, 0, std::ssize(row), 3780, 3780}));
        EXPECT_EQ(Join({}, ByteView(bitmap).Sub(44, second_color.size())), second_color);
        // The colour table takes 4 << bits bytes: 1024 at 8 bits, even when the palette record has
        // just 2 or 4 entries.
        EXPECT_EQ(Join({}, ByteView(bitmap).From(40 + (bits <= 8 ? 4 << bits : 0))), row);
        EXPECT_EQ(ByteView(RecordsOf(metafile)[kCreatePalette].at(0)).Read<std::uint16_t>(2), palette_entries);
        EXPECT_EQ(RecordsOf(metafile)[kSetWindowExtent].at(0), (Bytes{1, 0, 2, 0}));
    }
}

TEST(OlePreview, APngKeepsItsResolution) {
    // Across is 0 and down is 5000; the usable value serves for both.
    const Bytes resolution = Chunk("pHYs", Join(Join(BigEndian(0), BigEndian(5000)), Bytes{1}));
    const auto header = ByteView(BitmapIn(PngToWmf(Png(1, 1, 8, 0, {0}, resolution)).value())).Read<BitmapHeader>();
    EXPECT_EQ(header.x_pixels_per_meter, 5000);
    EXPECT_EQ(header.y_pixels_per_meter, 5000);
}

// The export shows an object by its presentation, else by a box of its size, so that is what the storage caches.
TEST(OlePreview, AnUnusablePreviewCachesWhatTheExportShows) {
    const Bytes storage = CompoundFileWith({ClassStream("A.1")});
    const auto with_metafile = [&](const Bytes& metafile) {
        return platform::CachePresentation(storage, metafile, 2540, 1270).value();
    };
    // 1440 by 720 twips are 2540 by 1270 hundredths of a millimetre, so this is the box for the
    // sizes passed below.
    const Bytes boxed = with_metafile(MakePlaceholderMetafile(2540, 1270));
    const Bytes png = Png(1, 1, 8, 0, {0});
    // Unusable by format, by content that does not match it, by being empty or cut off inside
    // IDAT, by a chunk length beyond the end, or by size: 32767 * 32767 * 3 is over 3.2 billion
    // bytes.
    const std::pair<ImageFormat, Bytes> previews[] = {
        {ImageFormat::gif, png},
        {ImageFormat::wmf, png},
        {ImageFormat::emf, Bytes(200)},
        {ImageFormat::png, {}},
        {ImageFormat::png, Bytes(png.begin(), png.begin() + 44)},
        {ImageFormat::png, Png(1, 1, 8, 0, {0}, {0x7F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't'})},
        {ImageFormat::png, Png(32767, 32767, 8, 2, {0})},
        {ImageFormat::png, Png(999'999, 999'999, 8, 2, {0})}};
    for (const auto& [format, image] : previews) {
        EXPECT_EQ(BuildOleStorage(storage, {format, image, 1440, 720}), boxed);
    }
    // A sound PNG must give something else, or the comparisons above would prove nothing.
    EXPECT_NE(BuildOleStorage(storage, {ImageFormat::png, png, 1440, 720}).value(), boxed);

    // A presentation that the storage holds already stays: a metafile, or a bitmap as the system draws it.
    const Bytes metafile = MakePlaceholderMetafile(7, 8);
    const Bytes dib = Join(Longs({40, 1, 1, 1 | 24 << 16, 0, 0, 0, 0, 0, 0}), Bytes{1, 2, 3, 0});
    for (const OleStream& stream : {PresentationStream(u'0', 3, metafile), PresentationStream(u'1', 8, dib)}) {
        const Bytes holding = CompoundFileWith({ClassStream("A.1"), stream});
        platform::OleObjectInfo object = platform::InspectOleObject(holding).value();
        const Bytes shown = PresentationOf(object, 1440, 720);
        // If the held presentation looked like the box, keeping it and replacing it could not be
        // told apart.
        ASSERT_NE(DrawingOf(shown), DrawingOf(boxed));
        const Bytes built = BuildOleStorage(holding, {ImageFormat::gif, png, 1440, 720}).value();
        EXPECT_EQ(DrawingOf(platform::InspectOleObject(built).value().metafile), DrawingOf(shown));
    }
}

TEST(OlePreview, WhatIsNoCompoundFileIsNoObject) {
    const Bytes storage = CompoundFileWith({ClassStream("A.1")});
    EXPECT_FALSE(BuildOleStorage(ByteView(storage).Sub(0, 512), {}));
    EXPECT_FALSE(BuildOleStorage(Bytes(2000), {}));
    EXPECT_FALSE(BuildOleStorage(ByteView(storage).Sub(0, 600), {ImageFormat::wmf, MakePlaceholderMetafile(1, 1)}));
}

TEST(OlePreview, AnEnhancedMetafileTravelsInsideTheMetafile) {
    // Three records of 88, 8892 and 20 bytes make up the 9000 that the header states.
    Bytes enhanced =
        Longs({1, 88, 0, 0, 99, 49, 0, 0, 2500, 1250, 0x464D4520, 0x10000, 9000, 3, 1, 0, 0, 0, 1000, 1000, 250, 250});
    AppendBytes(enhanced, Join(Longs({70, 8892, 8880}), Bytes(8880, 7)));  // a comment
    AppendBytes(enhanced, Longs({14, 20, 0, 16, 20}));                     // the end
    const Bytes storage = BuildOleStorage(CompoundFileWith(), {ImageFormat::emf, enhanced, 1440, 720}).value();
    const Bytes metafile = platform::InspectOleObject(storage).value().metafile;

    auto records = RecordsOf(metafile);
    Bytes carried;
    // The enhanced metafile may be spread over several records, so the pieces are joined in order.
    for (const Bytes& piece : records[kEscape]) AppendBytes(carried, ByteView(piece).From(38));
    EXPECT_EQ(carried, enhanced);
    // 25 by 12.5 mm, in the pixels of the recording device or, from GDI, in those of the screen.
    EXPECT_THAT(records[kSetWindowExtent].at(0), testing::AnyOf(Bytes{50, 0, 100, 0}, Bytes{47, 0, 94, 0}));
    const auto words = ByteView(metafile).ReadArray<std::uint16_t>(0, metafile.size() / 2);
    EXPECT_EQ(std::accumulate(words.begin(), words.end(), 0u) & 0xFFFF, 0u);
}

TEST(OlePreview, ABitmapIsDrawnOnlyWhenItsPixelsAreThere) {
    const auto header = [](std::int64_t width, std::int64_t height, int bits, int compression = 0, int colors = 0) {
        return Longs({40, width, height, 1 | bits << 16, compression, 0, 0, 0, colors, 0});
    };
    // The second number is what has to follow the header. Three pixels of 24 bits pad to 12 bytes,
    // so two rows make 24; 8 bits need 256 colours of four bytes, or the stated 2; compression 3
    // puts three four-byte masks before the pixels.
    const std::pair<Bytes, std::size_t> sound[] = {{header(3, -2, 24), 24},
                                                   {header(1, 1, 8), 1024 + 4},
                                                   {header(1, 1, 8, 0, 2), 8 + 4},
                                                   {header(1, 1, 16, 3), 12 + 4}};
    for (const auto& [head, rest] : sound) {
        const Bytes dib = Join(head, Bytes(rest, 5));
        // GDI states the two sizes that a header may leave at 0.
        Bytes drawn = BitmapIn(DibToMetafile(dib).value());
        for (const std::size_t size : {20, 32}) PatchRecord(drawn, size, ByteView(dib).Read<U32>(size));
        EXPECT_EQ(drawn, dib);
        EXPECT_FALSE(DibToMetafile(ByteView(dib).Sub(0, dib.size() - 1)));
    }
    // 2000 bytes would hold such small bitmaps, so the refusal comes from the header: a zero side,
    // a height that has no positive counterpart in 32 bits, or a colour count that is 4294967295
    // when read as unsigned.
    for (const Bytes& head : {header(0, 1, 24), header(1, 0, 24), header(1, INT32_MIN, 24), header(1, 1, 8, 0, -1)})
        EXPECT_FALSE(DibToMetafile(Join(head, Bytes(2000))));
}

}  // namespace
}  // namespace qn
