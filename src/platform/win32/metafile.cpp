#include "platform/metafile.h"

#include <windows.h>

#include <cstring>
#include <utility>

#include "platform/fault_guard.h"
#include "platform/win32/metafile_handle.h"

namespace qn::platform {
namespace {

// Runs a call that copies a metafile out: once to measure, once to copy.
template <class Copy>
std::optional<Metafile> FetchMetafile(Copy copy) {
    const UINT size = copy(0, nullptr);
    Metafile metafile(size);
    if (size == 0 || copy(size, metafile.data()) == 0) return std::nullopt;
    return metafile;
}

// GDI believes the size in the header.
bool HoldsEnhancedMetafile(std::span<const std::uint8_t> bytes) {
    ENHMETAHEADER header{};
    constexpr std::size_t kShortestHeader = offsetof(ENHMETAHEADER, cbPixelFormat);
    if (bytes.size() < kShortestHeader || !std::in_range<UINT>(bytes.size())) return false;
    std::memcpy(&header, bytes.data(), kShortestHeader);
    return header.nBytes >= kShortestHeader && header.nBytes <= bytes.size();
}

// A header may leave its two sizes at 0 for "as usual", but Wine then records neither colours nor pixels.
std::vector<std::uint8_t> InfoWithStatedSizes(const Bitmap& bitmap) {
    std::vector<std::uint8_t> info(bitmap.info.begin(), bitmap.info.end());
    BITMAPINFOHEADER header{};
    std::memcpy(&header, info.data(), sizeof header);
    header.biSizeImage = static_cast<DWORD>(bitmap.pixels.size());
    if (header.biBitCount <= 8) header.biClrUsed = static_cast<DWORD>((info.size() - header.biSize) / sizeof(RGBQUAD));
    std::memcpy(info.data(), &header, sizeof header);
    return info;
}

HPALETTE MakePalette(std::span<const PaletteEntry> entries) {
    static_assert(sizeof(PaletteEntry) == sizeof(PALETTEENTRY));
    struct {
        WORD version = 0x300;
        WORD count = 0;
        PaletteEntry entries[256];
    } palette;
    if (entries.empty() || entries.size() > std::size(palette.entries)) return nullptr;
    palette.count = static_cast<WORD>(entries.size());
    std::memcpy(palette.entries, entries.data(), entries.size_bytes());
    return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}

}  // namespace

MetafileHandle OpenMetafile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof(METAHEADER) || !std::in_range<UINT>(bytes.size())) return nullptr;
    return MetafileHandle(SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data()));
}

std::optional<Metafile> BytesOfMetafile(HMETAFILE handle) {
    if (handle == nullptr) return std::nullopt;
    return FetchMetafile([&](UINT size, BYTE* out) { return GetMetaFileBitsEx(handle, size, out); });
}

std::optional<Metafile> LoadMetafile(std::span<const std::uint8_t> bytes) {
    if (!OpenMetafile(bytes)) return std::nullopt;
    return Metafile(bytes.begin(), bytes.end());
}

std::optional<Metafile> ConvertEnhancedMetafile(std::span<const std::uint8_t> bytes) {
    if (!HoldsEnhancedMetafile(bytes)) return std::nullopt;
    const Owned<HENHMETAFILE, DeleteEnhMetaFile> enhanced(
        SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data()));
    const auto screen = OpenScreen();
    if (!enhanced || !screen) return std::nullopt;
    // The conversion plays a stranger's records. If that faults, the object merely goes without its preview.
    std::optional<Metafile> metafile;
    RunGuarded([&] {
        metafile = FetchMetafile([&](UINT size, BYTE* out) {
            return GetWinMetaFileBits(enhanced.get(), size, out, MM_ANISOTROPIC, screen.get());
        });
    });
    return metafile;
}

std::optional<Metafile> DrawBitmapIntoMetafile(const Bitmap& bitmap, std::span<const PaletteEntry> palette) {
    const std::vector<std::uint8_t> info = InfoWithStatedSizes(bitmap);
    const Owned<HPALETTE, DeleteObject> colors(MakePalette(palette));
    const HDC recorder = CreateMetaFileA(nullptr);
    if (recorder == nullptr) return std::nullopt;
    SetStretchBltMode(recorder, COLORONCOLOR);
    if (colors) {
        SelectPalette(recorder, colors.get(), FALSE);
        RealizePalette(recorder);
    }
    SetWindowOrgEx(recorder, 0, 0, nullptr);
    SetWindowExtEx(recorder, bitmap.width, bitmap.height, nullptr);
    const int rows =
        StretchDIBits(recorder, 0, 0, bitmap.width, bitmap.height, 0, 0, bitmap.width, bitmap.height,
                      bitmap.pixels.data(), reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
    if (colors) SelectPalette(recorder, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    const MetafileHandle recorded(CloseMetaFile(recorder));
    return rows != 0 ? BytesOfMetafile(recorded.get()) : std::nullopt;
}

}  // namespace qn::platform
