/*
 * Lays out OLE compound files sector by sector from 32-bit values, and makes the streams to put in
 * them. CompoundFileWith grows the FAT, the directory and the data side by side, then joins them
 * behind the header. DamagedCompoundFiles patches its result at fixed offsets and so depends on
 * that layout.
 */
#include "support/ole.h"

namespace qn::test {
namespace {

constexpr std::int64_t kNone = -1;
constexpr std::int64_t kEndOfChain = -2;
constexpr std::int64_t kFatSector = -3;
constexpr std::size_t kSector = 512;
constexpr std::int64_t kStreamSectors = 8;

// Cuts as well as fills: bytes beyond `size` are dropped, so the content has to fit.
Bytes Padded(Bytes bytes, std::size_t size, std::uint8_t filler = 0) {
    bytes.resize(size, filler);
    return bytes;
}

// Makes a directory entry of 128 bytes: 64 for the name, the fields after it padded to 116, and 12
// at the end. The name's length is in bytes with its terminator, so "Root Entry" counts 22. There
// is no left sibling, so entries form a chain to the right.
Bytes Entry(const std::u16string& name, int type, std::int64_t right, std::int64_t child, std::int64_t first,
            std::int64_t size) {
    constexpr int kBlack = 1;
    Bytes entry = Padded(Join({}, BytesOfElements(name)), 64);
    AppendBytes(entry, Longs({(2 * std::ssize(name) + 2) | type << 16 | kBlack << 24, kNone, right, child}));
    return Join(Padded(entry, 116), Longs({first, size, 0}));
}

// The length includes the terminating zero: "A.1" is counted as 4.
Bytes Counted(const std::string& text) {
    return Join(Longs({std::ssize(text) + 1}), BytesOfElements(text + '\0'));
}

}  // namespace

Bytes CompoundFileWith(const std::vector<OleStream>& streams) {
    const std::int64_t count = std::ssize(streams);
    std::vector<std::int64_t> fat{kFatSector, kEndOfChain};
    Bytes directory = Entry(u"Root Entry", 5, kNone, count != 0 ? 1 : kNone, kEndOfChain, 0);
    Bytes data;
    for (std::int64_t number = 1; const OleStream& stream : streams) {
        // Entry 0 is the root, so streams are numbered from 1. With two streams the first points
        // to 2 and the second to none.
        const std::int64_t right = number < count ? ++number : kNone;
        // The FAT's length is the next free sector: the first stream gets 2 to 9, the second 10 to
        // 17. The padded size equals the header's limit of 4096, below which a stream would belong
        // in the mini stream.
        AppendBytes(directory, Entry(stream.name, 2, right, kNone, std::ssize(fat), kStreamSectors * kSector));
        for (int i = 1; i < kStreamSectors; ++i) fat.push_back(std::ssize(fat) + 1);
        fat.push_back(kEndOfChain);
        AppendBytes(data, Padded(stream.data, kStreamSectors * kSector));
    }
    const Bytes header = Longs({0xE011CFD0, 0xE11AB1A1, 0, 0, 0,    0,           0x0003003E, 0x0009FFFE,  6, 0,
                                0,          1,          1, 0, 4096, kEndOfChain, 0,          kEndOfChain, 0, 0});
    // Filling with 0xFF leaves -1 in the unused slots, which marks them as free.
    const Bytes tables = Join(Padded(header, kSector, 0xFF), Padded(Longs(fat), kSector, 0xFF));
    return Join(Join(tables, Padded(directory, kSector)), data);
}

std::vector<Bytes> DamagedCompoundFiles() {
    const Bytes sound = CompoundFileWith({ClassStream("A.1")});
    // The header takes 512 bytes, so sector n starts at 512 * (n + 1), and the first stream's
    // entry follows the root's at 1152.
    constexpr std::size_t kFat = kSector, kStreamEntry = 2 * kSector + 128;
    const auto patched = [&](std::size_t offset, auto value) {
        Bytes damaged = sound;
        PatchRecord(damaged, offset, value);
        return damaged;
    };
    return {patched(kFat + 4 * 5, std::uint32_t{2}),
            patched(kFat + 4 * 1, std::uint32_t{1}),
            patched(48, std::uint32_t{0x7F}),
            patched(30, std::uint16_t{10}),
            patched(kStreamEntry + 120, std::uint32_t{10}),
            Bytes(sound.begin(), sound.begin() + 3000)};
}

OleStream ClassStream(const std::string& prog_id) {
    return {u"\001CompObj", Join(Join(Join(Bytes(28), Counted("Display name")), Counted("Format")), Counted(prog_id))};
}

OleStream PresentationStream(char16_t digit, std::uint32_t format, ByteView data, std::uint32_t aspect) {
    return {std::u16string(u"\002OlePres00") + digit,
            Join(Longs({-1, format, 4, aspect, -1, 0, 0, 100, 100, std::ssize(data)}), data)};
}

Bytes DrawingOf(ByteView metafile) {
    constexpr std::size_t kHeader = 18;
    // A record starts with its size in 16-bit words, hence the doubling, and has its function at
    // byte 4. Function 0 closes the metafile and is left out.
    std::size_t end = kHeader;
    while (metafile.Read<std::uint16_t>(end + 4) != 0) end += 2 * metafile.Read<std::uint32_t>(end);
    return Join({}, metafile.Sub(kHeader, end - kHeader));
}

Bytes Longs(const std::vector<std::int64_t>& values) {
    Bytes bytes;
    for (const std::int64_t value : values) AppendRecord(bytes, static_cast<std::uint32_t>(value));
    return bytes;
}

}  // namespace qn::test
