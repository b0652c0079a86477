#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bytes.h"

namespace qn::test {

struct OleStream {
    std::u16string name;
    Bytes data;
};

// A compound file laid out by hand: the FAT is sector 0, the directory sector 1, and each stream takes the next eight.
// It holds up to three streams, shortest name first, which are padded to 4096 bytes.
Bytes CompoundFileWith(const std::vector<OleStream>& streams = {});

// CompoundFileWith({ClassStream("A.1")}), damaged in a few ways that no reader can get past: a loop in the FAT and one
// in the directory's chain, a directory beyond the end, a sector size of 1024 bytes, a short stream outside the mini
// stream, and the first 3000 bytes alone.
std::vector<Bytes> DamagedCompoundFiles();

// The stream that names an object's class.
OleStream ClassStream(const std::string& prog_id);

// A cached picture of the clipboard format 3 (metafile) or 8 (bitmap), for the aspect 1 (content) or 4 (icon).
OleStream PresentationStream(char16_t digit, std::uint32_t format, ByteView data, std::uint32_t aspect = 1);

// A metafile's records, up to the closing one. Wine's data cache takes the rest of the stream for part of the metafile.
Bytes DrawingOf(ByteView metafile);

// Each value in 32 bits.
Bytes Longs(const std::vector<std::int64_t>& values);

inline Bytes Join(Bytes first, ByteView second) {
    AppendBytes(first, second);
    return first;
}

}  // namespace qn::test
