/*
 * Builds the payload bytes of pictures, frames and OLE objects for the export tests, and puts
 * making a document or a whole trip through the package into one call.
 */
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "support/host_document.h"
#include "support/ole.h"
#include "support/written_package.h"

namespace qn::test {

inline std::string AsText(ByteView bytes) {
    return std::string(bytes.Chars());
}

inline Bytes ImagePayload(std::string_view type = "png", std::string_view image = "pixels") {
    // 26 counts the record and the two bytes behind it, after which the image begins.
    HostPictureRecord record{.length = static_cast<std::uint32_t>(26 + image.size())};
    std::ranges::copy(type, record.type.begin());
    return Join(Join(Join({}, BytesOf(record)), Bytes(2)), BytesOfElements(image));
}

inline Bytes FramePayload(const HostTextBlock& text, std::uint16_t border = 0, std::uint32_t fill = kHostNoColor) {
    Bytes payload = Join(Join(Join({}, BytesOf(HostDocumentHeader{.blocks = 1})), SerializeBlock(text)), Longs({0}));
    // The margins left and right are 144 twips, those at top and bottom 72.
    HostDocInfo().WriteNested(payload, {144, 72, 144, 72}, fill, border);
    return Join(payload, Bytes(2));
}

// As the host stores it.
inline Bytes OlePayload(const Bytes& storage) {
    const auto size = static_cast<std::uint32_t>(storage.size());
    return Join(Join(Join({}, BytesOf(HostOlePrefix{.size = size + 54, .storage_size = size})), storage), Bytes(16));
}

inline Bytes DocumentOf(const HostTextBlock& block) {
    return HostBuilder(block).Build();
}

inline HostView ExportAndImport(const Bytes& document) {
    const ImportResult result = TryImport(ExportBytes(document));
    // A failed import is reported here, but the test goes on with whatever document came back.
    EXPECT_EQ(result.code, 0);
    return HostView(result.document);
}

}  // namespace qn::test
