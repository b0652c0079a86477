/*
 * Decodes a PNG with libpng into a top-down bitmap and has that drawn into a metafile. PngToWmf
 * needs the decoder's steps in order: ReadHeader sets up the conversions and limits the size,
 * ReadPixels fills the rows, and Colors describes the pixels as converted. libpng reports errors
 * by a long jump, which Try turns into a plain false, or into std::bad_alloc when memory ran out.
 */
#include "hostdoc/objects/png_preview.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <new>
#include <vector>

#include "base/numeric.h"
#include "hostdoc/records/bitmap_records.h"
#include "platform/metafile.h"

namespace qn {
namespace {

using Palette = std::vector<platform::PaletteEntry>;

// A few bytes of header can ask for any size.
constexpr std::uint64_t kLargestBitmap = 64 << 20;

// About 96 pixels to the inch: 96 / 0.0254 is 3779.5.
constexpr std::int32_t kScreenPixelsPerMeter = 3780;

// Spreads the greys evenly from black to white, so four give 0, 85, 170 and 255. The count must be
// at least 2, or the division is by zero.
void AppendGreys(Palette& palette, int count) {
    for (int step = 0; step < count; ++step) {
        const auto grey = static_cast<std::uint8_t>(255 * step / (count - 1));
        palette.push_back({grey, grey, grey});
    }
}

// Twenty greys, a cube of colours, and black.
Palette CreateHalftonePalette() {
    constexpr std::uint8_t kLevels[] = {0, 51, 102, 153, 204, 255};
    Palette palette;
    AppendGreys(palette, 20);
    for (const std::uint8_t red : kLevels) {
        for (const std::uint8_t green : kLevels) {
            for (const std::uint8_t blue : kLevels) palette.push_back({red, green, blue});
        }
    }
    // The greys and the cube make 20 + 216 = 236 entries, and the resize adds the last 20.
    palette.resize(256);
    return palette;
}

// Decodes one PNG in memory into the rows of a bitmap.
class PngDecoder {
public:
    explicit PngDecoder(ByteView png)
        : rest_(png),
          png_(png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJump, IgnoreWarning, this, PngAlloc,
                                        PngFree)),
          info_(png_create_info_struct(png_)) {}
    // libpng keeps a pointer to this decoder for its callbacks, and a copy would free the same
    // structs twice.
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;
    ~PngDecoder() { png_destroy_read_struct(&png_, &info_, nullptr); }

    std::optional<BitmapHeader> ReadHeader() {
        if (!Try([this] { ChooseTransforms(); })) return std::nullopt;
        const auto width = IfFits<std::int16_t>(png_get_image_width(png_, info_));
        const auto height = IfFits<std::int16_t>(png_get_image_height(png_, info_));
        if (!width || !height) return std::nullopt;
        const auto bits = static_cast<std::uint16_t>(png_get_bit_depth(png_, info_) * png_get_channels(png_, info_));
        // 5000 by 4000 pixels of 24 bits take 15,000 * 4000 = 60,000,000 bytes and pass; 6000 by
        // 4000 take 72,000,000 and do not. The test comes before ReadPixels allocates anything.
        const std::uint64_t size = BitmapStride(*width, bits) * *height;
        if (size > kLargestBitmap) return std::nullopt;

        BitmapHeader header{
            .width = *width, .height = -*height, .bits_per_pixel = bits, .image_size = Narrow<std::uint32_t>(size)};
        ReadResolution(header);
        return header;
    }

    // What the pixels index; empty when they are colours themselves.
    Palette Colors() const {
        Palette palette;
        png_colorp colors = nullptr;
        int count = 0;
        if (png_get_color_type(png_, info_) == PNG_COLOR_TYPE_GRAY) {
            // Two-bit greys are unpacked to bytes but keep their values 0 to 3, so they need four
            // greys, not 256. Sixteen-bit ones have been cut to 8 bits.
            AppendGreys(palette, 1 << std::min(stored_depth_, 8));
        } else if (png_get_color_type(png_, info_) == PNG_COLOR_TYPE_PALETTE) {
            png_get_PLTE(png_, info_, &colors, &count);
            for (const png_color& color : std::span(colors, count))
                palette.push_back({color.red, color.green, color.blue});
        }
        return palette;
    }

    std::optional<Bytes> ReadPixels(const BitmapHeader& header) {
        Bytes pixels(header.image_size);
        const std::size_t stride = BitmapStride(header.width, header.bits_per_pixel);
        std::vector<png_bytep> rows;
        // libpng writes straight into `pixels`. The stride includes the padding to 32 bits, which
        // libpng leaves alone.
        for (std::size_t offset = 0; offset < pixels.size(); offset += stride) rows.push_back(&pixels[offset]);
        const bool read = Try([&] {
            png_read_image(png_, rows.data());
            // Reading on to the end also refuses a file that is cut off after its last row.
            png_read_end(png_, nullptr);
        });
        if (!read) return std::nullopt;
        return pixels;
    }

private:
    // libpng leaves a failed step by a long jump, so a step must own nothing that has a destructor.
    template <class Step>
    bool Try(Step step) {
        // info_ is null when either struct could not be created, so this one test covers both. The
        // exception is thrown here because it must not pass through libpng's C code.
        const bool done = info_ != nullptr && RunUntilError(step);
        if (!done && out_of_memory_) throw std::bad_alloc();
        return done;
    }

    template <class Step>
    bool RunUntilError(Step& step) {
        // The jump is valid only while this function is running, so each step sets it anew.
        if (setjmp(png_jmpbuf(png_)) != 0) return false;
        step();
        return true;
    }

    // For texts and profiles libpng would allocate whatever size they claim. Only the resolution is of use.
    void SkipUnneededChunks() {
        constexpr int kAllAncillary = -1;
        static constexpr png_byte kResolution[] = "pHYs";
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllAncillary);
        // This must come second, since the call before it also turns off pHYs.
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_AS_DEFAULT, kResolution, 1);
    }

    // A bitmap has 1, 4 or 8 bits of index, or 8 bits each of blue, green and red.
    void ChooseTransforms() {
        png_set_read_fn(png_, this, PngReadMemory);
        SkipUnneededChunks();
        png_read_info(png_, info_);
        // Kept from before the conversions, because Colors needs the depth that the file had.
        stored_depth_ = png_get_bit_depth(png_, info_);
        const int color_type = png_get_color_type(png_, info_);
        if ((color_type & PNG_COLOR_MASK_ALPHA) != 0) png_set_strip_alpha(png_);
        if (stored_depth_ == 16) png_set_strip_16(png_);
        // Bitmaps have no 2-bit pixels, so these get a byte each; 1-bit and 4-bit ones stay
        // packed.
        if (stored_depth_ == 2) png_set_packing(png_);
        png_set_bgr(png_);
        png_set_interlace_handling(png_);
        // From here on the getters give the converted format: a 16-bit picture with colour and
        // alpha now reports 8 bits and three channels.
        png_read_update_info(png_, info_);
    }

    void ReadResolution(BitmapHeader& header) const {
        png_uint_32 x = 0;
        png_uint_32 y = 0;
        int unit = PNG_RESOLUTION_UNKNOWN;
        png_get_pHYs(png_, info_, &x, &y, &unit);
        // Without a pHYs chunk the unit stays unknown and the screen's resolution is used. If only
        // x is zero, it takes the value of y.
        if (unit != PNG_RESOLUTION_METER || y == 0) x = y = kScreenPixelsPerMeter;
        header.x_pixels_per_meter = Saturate<std::int32_t>(x != 0 ? x : y);
        header.y_pixels_per_meter = Saturate<std::int32_t>(y);
    }

    static png_voidp PngAlloc(png_structp png, png_alloc_size_t size) {
        void* block = ::operator new(size, std::nothrow);
        if (!block) static_cast<PngDecoder*>(png_get_mem_ptr(png))->out_of_memory_ = true;
        return block;
    }

    static void PngFree(png_structp, png_voidp block) { ::operator delete(block); }

    static void PngReadMemory(png_structp png, png_bytep out, std::size_t size) {
        ByteReader& rest = static_cast<PngDecoder*>(png_get_io_ptr(png))->rest_;
        // png_error does not return, so Take is never asked for more than is left.
        if (size > rest.Rest().size()) png_error(png, "the picture is cut off");
        std::ranges::copy(rest.Take(size), out);
    }

    static void PngErrorJump(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void IgnoreWarning(png_structp, png_const_charp) {}

    ByteReader rest_;
    // Must stay declared before png_: creating that struct already calls PngAlloc, and a later
    // initializer would wipe out the flag.
    bool out_of_memory_ = false;
    int stored_depth_ = 0;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

Bytes WriteBitmapInfo(const BitmapHeader& header, Palette colors) {
    Bytes info;
    AppendRecord(info, header);
    // colors_used stays 0, which promises a full table. A palette of 5 colours at 8 bits is
    // therefore filled up to 256 entries, and a 24-bit picture gets none.
    colors.resize(IndexableColors(header.bits_per_pixel));
    for (const auto& color : colors) AppendRecord(info, BitmapColor{color.blue, color.green, color.red});
    return info;
}

}  // namespace

std::optional<Bytes> PngToWmf(ByteView png) {
    PngDecoder decoder(png);
    const std::optional<BitmapHeader> header = decoder.ReadHeader();
    const std::optional<Bytes> pixels = header ? decoder.ReadPixels(*header) : std::nullopt;
    if (!pixels) return std::nullopt;

    const Palette colors = decoder.Colors();
    const Bytes info = WriteBitmapInfo(*header, colors);
    // The header's height is negative for top-down rows, so it is negated back. Pictures with
    // direct colours, or with a single palette entry, are given the halftone palette.
    return platform::DrawBitmapIntoMetafile(
        {info, *pixels, Narrow<std::int16_t>(header->width.Get()), Narrow<std::int16_t>(-header->height)},
        colors.size() >= 2 ? colors : CreateHalftonePalette());
}

}  // namespace qn
