#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "hostdoc/records/records.h"
#include "hostdoc/text/text_block.h"

namespace qn {

// An object of the older layout.
struct OlderObject {
    HostOlderObjectHead head;
    ByteView body;
};

struct DocInfoView {
    HostDocInfoHead head;
    std::u16string title;  // empty when none is stored or it is unusable
    std::u16string location;
    std::vector<HostStyle> styles;
    std::vector<std::u16string> strings;
};

struct SectionStoryView {
    std::shared_ptr<const HostTextBlock> block;  // null when the section has no such story of its own
    std::vector<OlderObject> older_objects;
    std::uint16_t reused_section = 0;  // 1-based and unchecked; 0 for none
};

struct SectionView {
    // What a short header leaves out is 0, or -1 for the distances and margins.
    HostSectionHeader header{.header_distance = -1,
                             .first_header_distance = -1,
                             .footer_distance = -1,
                             .first_footer_distance = -1,
                             .margins = {-1, -1, -1, -1}};
    PerHeaderFooter<SectionStoryView> stories;
    HostColumnBlock columns;
    std::vector<std::int32_t> column_widths;    // none, or one for each column
    std::vector<std::int32_t> column_spacings;  // none, or one for each gap
    std::optional<HostBorderBlock> borders;
};

// How much a HostDocument holds of the main story's blocks after the first. An outline has a block's objects, strings,
// section ranges, first run and the row group that begins it. Whoever needs more parses the stored block again, and so
// holds one block at a time.
enum class BlockDetail : std::uint8_t { whole, outline };

// A host document, checked and taken apart. Object payloads point into the bytes it was read from; that of a text frame
// is a host document again.
struct HostDocument {
    HostDocumentHeader header;
    std::vector<HostTextBlock> blocks;    // of the main story: at least one
    std::vector<ByteView> stored_blocks;  // the bytes of each, when they are outlines
    std::vector<OlderObject> older_objects;
    std::optional<DocInfoView> doc_info;  // none when it is absent or inconsistent
    std::vector<SectionView> sections;
};

// A short or damaged header is ResultCode::badInput, another version ResultCode::unsupportedVersion.
HostDocumentHeader ReadDocumentHeader(ByteView bytes);

// Fails as ReadDocumentHeader and TextBlockReader do, and with ResultCode::failure for whatever overruns its room.
HostDocument ReadHostDocument(ByteView bytes, BlockDetail detail = BlockDetail::whole);

}  // namespace qn
