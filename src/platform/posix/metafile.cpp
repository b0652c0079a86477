/*
 * Builds Windows metafiles in memory and checks the headers of existing ones. A Recorder reserves
 * room for the header, appends records while it tracks their sizes, and fills the header in at the
 * end. An enhanced metafile is wrapped by storing it piecewise in escape records, followed by the
 * window settings and then a checksum over the finished bytes. A bitmap becomes a single drawing
 * record, preceded by its palette if there is one. The structures are copied to the output byte
 * for byte, so their layout is the file format.
 */
#include "platform/metafile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <utility>

#include "platform/record_bytes.h"

// Windows metafiles (MS-WMF). Sizes count 16-bit words, and coordinates come y first.

namespace qn::platform {
namespace {

constexpr std::size_t kWord = 2;

// Sizes are in words: `words` covers the whole metafile including this header, and
// `largest_record_words` the longest record with its head.
struct MetafileHeader {
    static constexpr std::uint16_t kInMemory = 1;
    static constexpr std::uint16_t kOnDisk = 2;
    static constexpr std::uint16_t kWithoutDibs = 0x0100;
    static constexpr std::uint16_t kWithDibs = 0x0300;

    U16 type = kInMemory;
    U16 header_words = 9;
    U16 version = kWithDibs;
    U32 words;
    U16 objects;
    U32 largest_record_words;
    U16 unused;
};
// Padding between the fields would shift everything after it in the output, so the size is pinned
// here and for the other larger structures.
static_assert(sizeof(MetafileHeader) == 18);

enum class Function : std::uint16_t {
    end = 0x0000,
    realizePalette = 0x0035,
    createPalette = 0x00F7,
    setMapMode = 0x0103,
    setStretchMode = 0x0107,
    setWindowOrigin = 0x020B,
    setWindowExtent = 0x020C,
    selectPalette = 0x0234,
    escape = 0x0626,
    stretchDib = 0x0F43,
};

constexpr std::int16_t kAnisotropic = 8;
constexpr std::int16_t kColorOnColor = 3;

struct RecordHead {
    U32 words;
    Packed<Function> function;
};

struct PaletteHead {
    U16 version = 0x0300;
    U16 entries;
};

struct StretchDibHead {
    struct Area {
        I16 height, width, y, x;
    };
    static constexpr std::uint32_t kCopySource = 0x00CC0020;

    U32 operation = kCopySource;
    U16 color_usage;  // 0: the table holds colours
    Area source;
    Area destination;
};
static_assert(sizeof(StretchDibHead) == 22);

// Starts each comment that carries a piece of an enhanced metafile.
struct EnhancedPieceHead {
    static constexpr std::size_t kLargestPiece = 8192;
    // The size of this structure without `escape` and `byte_count`, which is 38 - 4. The bytes of
    // the piece are added to it.
    static constexpr std::size_t kCountedBytes = 34;

    U16 escape = 0x000F;
    U16 byte_count;  // of what follows it
    std::array<char, 4> identifier{'W', 'M', 'F', 'C'};
    U32 comment_type = 1;
    U32 version = 0x00010000;
    // Stays 0 while the records are written. SealEnhancedCopy fills it in, for the first piece
    // only.
    U16 checksum;
    U32 flags;
    U32 pieces;
    U32 piece_size;
    U32 remaining_size;
    U32 total_size;
};
static_assert(sizeof(EnhancedPieceHead) == 38);

struct EnhancedHeader {
    struct Rectangle {
        I32 left, top, right, bottom;  // inclusive
    };

    U32 type = 1;
    U32 size;
    Rectangle bounds;  // pixels
    Rectangle frame;   // hundredths of a millimetre
    std::array<char, 4> signature{' ', 'E', 'M', 'F'};
    U32 version;
    U32 file_size;
    std::array<std::uint8_t, 20> counts{};
    I32 device_width, device_height;  // pixels
    I32 device_width_mm, device_height_mm;
};
static_assert(sizeof(EnhancedHeader) == 88);

// Collects the records of one metafile.
class Recorder {
public:
    // Holds the place of the header, whose totals are not known until Finish overwrites it.
    Recorder() { Put(bytes_, header_); }

    template <class... Words>
    void Add(Function function, Words... parameters) {
        // Each parameter becomes one 16-bit word, in the order given, so callers pass y before x.
        const std::array<std::int16_t, sizeof...(Words)> words{static_cast<std::int16_t>(parameters)...};
        AddPieces(function, {RawBytes(words.data(), words.size())});
    }

    void AddPieces(Function function, std::initializer_list<ByteSpan> pieces) {
        std::size_t size = sizeof(RecordHead);
        for (const ByteSpan piece : pieces) size += piece.size();
        // The record's size includes its own head: one parameter makes 6 + 2 bytes, or 4 words. An
        // odd byte count is rounded up to match the padding added below.
        const auto words = static_cast<std::uint32_t>(DivideRoundingUp(size, kWord));
        Put(bytes_, RecordHead{words, function});
        for (const ByteSpan piece : pieces) PutBytes(bytes_, piece);
        PadTo(bytes_, kWord);
        header_.largest_record_words = std::max(header_.largest_record_words.Get(), words);
    }

    void UsePalette(std::span<const PaletteEntry> palette) {
        const PaletteHead head{.entries = static_cast<std::uint16_t>(palette.size())};
        AddPieces(Function::createPalette, {RawBytes(&head), RawBytes(palette.data(), palette.size())});
        // Objects are numbered from 0 in order of creation, so the count before this palette is
        // its index. The count goes up only after the palette has been selected.
        Add(Function::selectPalette, header_.objects.Get());
        Add(Function::realizePalette);
        header_.objects = static_cast<std::uint16_t>(header_.objects + 1);
    }

    // Call this once, as the last step: the bytes are moved out of the recorder.
    Metafile Finish() {
        Add(Function::end);
        // The end record must already be in place, since it counts towards the total.
        header_.words = static_cast<std::uint32_t>(bytes_.size() / kWord);
        std::ranges::copy(RawBytes(&header_), bytes_.begin());
        return std::move(bytes_);
    }

private:
    MetafileHeader header_;
    Metafile bytes_;
};

void AddEnhancedPieces(Recorder& recorder, ByteSpan enhanced) {
    using Head = EnhancedPieceHead;
    // 20000 bytes make 3 pieces of 8192, 8192 and 3616 bytes. `remaining_size` is then 11808, 3616
    // and 0, because each piece is taken off before the rest is measured.
    Head head{.pieces = static_cast<std::uint32_t>(DivideRoundingUp(enhanced.size(), Head::kLargestPiece)),
              .total_size = static_cast<std::uint32_t>(enhanced.size())};
    while (!enhanced.empty()) {
        const ByteSpan piece = *TakeBytes(enhanced, std::min(enhanced.size(), Head::kLargestPiece));
        // Counts the true bytes of the piece. The padding after an odd one appears only in the
        // record's size.
        head.byte_count = static_cast<std::uint16_t>(Head::kCountedBytes + piece.size());
        head.piece_size = static_cast<std::uint32_t>(piece.size());
        head.remaining_size = static_cast<std::uint32_t>(enhanced.size());
        recorder.AddPieces(Function::escape, {RawBytes(&head), piece});
    }
}

// A reader trusts the enhanced copy only when all words of the metafile add up to 0.
void SealEnhancedCopy(Metafile& metafile) {
    std::uint16_t checksum = 0;
    // Subtracting every word leaves the negated sum modulo 65536. If the words add up to 0x1234,
    // the checksum is 0xEDCC. The field itself must still be 0 at this point, and no byte may
    // change afterwards.
    for (ByteSpan rest = metafile; const auto word = Take<std::uint16_t>(rest);)
        checksum = static_cast<std::uint16_t>(checksum - *word);
    // This comes to 18 + 6 + 16 = 40, which holds only if the first record after the header is an
    // enhanced piece. The even offset makes the checksum exactly one word of the sum.
    constexpr std::size_t kPlace = sizeof(MetafileHeader) + sizeof(RecordHead) + offsetof(EnhancedPieceHead, checksum);
    std::ranges::copy(RawBytes(&checksum), metafile.begin() + kPlace);
}

struct WindowAxis {
    std::int16_t origin = 0;
    std::int16_t extent = 0;
};

// One direction of the picture's frame, in the pixels of the device on which it was recorded, or else of a screen.
WindowAxis FrameInPixels(std::int64_t from, std::int64_t to, std::int32_t device_pixels, std::int32_t device_mm) {
    using Limits = std::numeric_limits<std::int16_t>;
    // A device of 1000 pixels and 250 mm gives 4 pixels per mm, so a frame from 0 to 5000
    // hundredths is 200 pixels long. Without usable device sizes, 96 pixels per inch apply.
    const double per_mm = device_pixels > 0 && device_mm > 0 ? 1.0 * device_pixels / device_mm : 96 / 25.4;
    const auto pixels = [&](std::int64_t hundredths, std::int16_t least) {
        return static_cast<std::int16_t>(
            std::clamp<double>(per_mm * static_cast<double>(hundredths) / 100, least, Limits::max()));
    };
    // The extent is at least 1, even for an empty or reversed frame. Both values are clamped
    // before the cast, as a double outside the range of int16_t must not be converted. The 64-bit
    // parameters keep the subtraction from overflowing.
    return {pixels(from, Limits::min()), pixels(to - from, 1)};
}

}  // namespace

std::optional<Metafile> LoadMetafile(ByteSpan bytes) {
    using Header = MetafileHeader;
    ByteSpan records = bytes;
    const auto header = Take<Header>(records);
    if (!header || header->header_words != sizeof(Header) / kWord) return std::nullopt;
    if (header->type != Header::kInMemory && header->type != Header::kOnDisk) return std::nullopt;
    if (header->version != Header::kWithoutDibs && header->version != Header::kWithDibs) return std::nullopt;
    // Only the header has been checked. The records are copied as they are, along with any bytes
    // after them.
    return Metafile(bytes.begin(), bytes.end());
}

// Nothing here can replay drawing commands. The result carries the original in comments, as GDI's own conversion does,
// and readers show that.
std::optional<Metafile> ConvertEnhancedMetafile(ByteSpan bytes) {
    constexpr EnhancedHeader kExpected;
    ByteSpan records = bytes;
    const auto header = Take<EnhancedHeader>(records);
    if (!header || header->type != kExpected.type || header->signature != kExpected.signature) return std::nullopt;
    // The lower bound guarantees at least one piece, which SealEnhancedCopy relies on. The upper
    // bound keeps the `first` call below within the input.
    if (header->file_size < sizeof kExpected || header->file_size > bytes.size()) return std::nullopt;

    const auto& frame = header->frame;
    const WindowAxis x = FrameInPixels(frame.left, frame.right, header->device_width, header->device_width_mm);
    const WindowAxis y = FrameInPixels(frame.top, frame.bottom, header->device_height, header->device_height_mm);
    Recorder recorder;
    // These records must come first, where the checksum is expected. Bytes beyond the stated file
    // size are dropped.
    AddEnhancedPieces(recorder, bytes.first(header->file_size));
    recorder.Add(Function::setMapMode, kAnisotropic);
    recorder.Add(Function::setWindowOrigin, y.origin, x.origin);
    recorder.Add(Function::setWindowExtent, y.extent, x.extent);
    Metafile metafile = recorder.Finish();
    SealEnhancedCopy(metafile);
    return metafile;
}

std::optional<Metafile> DrawBitmapIntoMetafile(const Bitmap& bitmap, std::span<const PaletteEntry> palette) {
    Recorder recorder;
    recorder.Add(Function::setStretchMode, kColorOnColor);
    if (!palette.empty()) recorder.UsePalette(palette);
    recorder.Add(Function::setWindowOrigin, 0, 0);
    // The window gets the size of the bitmap, so that the bitmap, drawn at its own size from the
    // origin, fills it exactly.
    recorder.Add(Function::setWindowExtent, bitmap.height, bitmap.width);
    const StretchDibHead::Area whole{.height = bitmap.height, .width = bitmap.width};
    const StretchDibHead head{.source = whole, .destination = whole};
    // The pixels must directly follow the bitmap's header and colour table within the same record.
    recorder.AddPieces(Function::stretchDib, {RawBytes(&head), bitmap.info, bitmap.pixels});
    return recorder.Finish();
}

}  // namespace qn::platform
