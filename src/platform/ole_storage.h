#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/metafile.h"

// An embedded OLE object is a compound file. Beside its data it caches a presentation: the picture that stands for it
// wherever its application is not running. Running out of memory is std::bad_alloc.

namespace qn::platform {

// The compound file with this metafile as its presentation, and every other stream as it was. The size is in
// hundredths of a millimetre. Nothing when the file is damaged.
std::optional<std::vector<std::uint8_t>> CachePresentation(std::span<const std::uint8_t> compound_file,
                                                           const Metafile& metafile, std::int32_t width,
                                                           std::int32_t height);

struct OleObjectInfo {
    std::u16string prog_id;  // empty when it is not known

    // The presentation: a metafile, else a packed device-independent bitmap that nobody has checked, else neither.
    Metafile metafile;
    std::vector<std::uint8_t> bitmap;
};

// Nothing when the file is damaged.
std::optional<OleObjectInfo> InspectOleObject(std::span<const std::uint8_t> compound_file);

}  // namespace qn::platform
