#pragma once

#include <cstdint>

#include "platform/packed.h"

// A packed device-independent bitmap: a header, colour masks, a colour table, and rows padded to 32 bits.

namespace qn {

enum class BitmapCompression : std::uint32_t { none = 0, runLength8 = 1, runLength4 = 2, bitFields = 3 };

// Later versions of the header begin with this one.
struct BitmapHeader {
    U32 size = 40;
    I32 width;
    I32 height;  // negative when the top row comes first
    U16 planes = 1;
    U16 bits_per_pixel;
    Packed<BitmapCompression> compression;
    U32 image_size;
    I32 x_pixels_per_meter;
    I32 y_pixels_per_meter;
    U32 colors_used;  // 0 for as many as a pixel can index
    U32 colors_important;
};
static_assert(sizeof(BitmapHeader) == 40);

struct BitmapColor {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;
};

constexpr std::uint64_t BitmapStride(std::uint64_t width, std::uint16_t bits_per_pixel) {
    return (width * bits_per_pixel + 31) / 32 * 4;
}

constexpr std::uint32_t IndexableColors(std::uint16_t bits_per_pixel) {
    return bits_per_pixel <= 8 ? 1u << bits_per_pixel : 0;
}

}  // namespace qn
