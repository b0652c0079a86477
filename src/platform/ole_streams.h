#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/record_bytes.h"

// The streams that OLE itself keeps in an object's root storage (MS-OLEDS), read alike on every system.

namespace qn::platform {

inline constexpr std::u16string_view kClassStream = u"\001CompObj";

enum class ClipboardFormat : std::uint32_t { other = 0, metafilePicture = 3, bitmap = 8 };

// A stored clipboard format is one of these and a number, or else the length of a name and that name.
inline constexpr std::uint32_t kWindowsFormatMarker = 0xFFFFFFFF;
inline constexpr std::uint32_t kMacFormatMarker = 0xFFFFFFFE;

// Both take from the front of `rest`, or answer nothing when it is too short.
std::optional<ByteSpan> TakeCounted(ByteSpan& rest);
std::optional<ClipboardFormat> TakeClipboardFormat(ByteSpan& rest);

// The ProgID that the class stream names after the class's display name and clipboard format; empty when it names
// none that fits.
std::u16string ReadProgId(ByteSpan class_stream);

}  // namespace qn::platform
