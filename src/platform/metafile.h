#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qn::platform {

// The bytes of a Windows metafile, without placeable header.
using Metafile = std::vector<std::uint8_t>;

struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
};

// A device-independent bitmap. The caller has checked that its two pieces hold what its header promises.
struct Bitmap {
    std::span<const std::uint8_t> info;  // the header, then colour masks and table
    std::span<const std::uint8_t> pixels;
    std::int16_t width = 0;
    std::int16_t height = 0;  // positive, whichever way the rows run
};

// Each answers nothing when its input is unusable.

std::optional<Metafile> LoadMetafile(std::span<const std::uint8_t> bytes);

// A metafile that shows what the enhanced one does.
std::optional<Metafile> ConvertEnhancedMetafile(std::span<const std::uint8_t> bytes);

// A metafile that is as large as the bitmap and draws it, with the palette selected unless that is empty.
std::optional<Metafile> DrawBitmapIntoMetafile(const Bitmap& bitmap, std::span<const PaletteEntry> palette);

}  // namespace qn::platform
