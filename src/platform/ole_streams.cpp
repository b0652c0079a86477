/*
 * Each reader cuts its field off the front of a shrinking span, so the next one starts where the
 * last stopped, and a failed read ends the parse.
 */
#include "platform/ole_streams.h"

#include <algorithm>

#include "platform/code_page.h"

namespace qn::platform {

std::optional<ByteSpan> TakeCounted(ByteSpan& rest) {
    const auto length = Take<std::uint32_t>(rest);
    return length ? TakeBytes(rest, *length) : std::nullopt;
}

std::optional<ClipboardFormat> TakeClipboardFormat(ByteSpan& rest) {
    const auto marker = Take<std::uint32_t>(rest);
    // A marker that could not be read equals neither constant and falls through to the last
    // return.
    if (marker == kWindowsFormatMarker || marker == kMacFormatMarker) return Take<ClipboardFormat>(rest);
    if (marker && TakeBytes(rest, *marker)) return ClipboardFormat::other;
    return std::nullopt;
}

std::u16string ReadProgId(ByteSpan class_stream) {
    constexpr std::size_t kHeaderSize = 28;
    constexpr std::size_t kLongestProgId = 40;  // with the terminator
    ByteSpan rest = class_stream;
    if (!TakeBytes(rest, kHeaderSize) || !TakeCounted(rest) || !TakeClipboardFormat(rest)) return {};
    const std::optional<ByteSpan> text = TakeCounted(rest);
    if (!text || text->size() > kLongestProgId) return {};
    // Text stops at its first zero byte, or at its counted end if it has none.
    return CodePageToWide(std::string(text->begin(), std::ranges::find(*text, 0)), AnsiCodePage());
}

}  // namespace qn::platform
