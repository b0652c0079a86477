#pragma once

#include <optional>

#include "base/bytes.h"

namespace qn {

// A metafile that draws the picture without its transparency. Nothing when it is damaged or too large for a preview.
std::optional<Bytes> PngToWmf(ByteView png);

}  // namespace qn
