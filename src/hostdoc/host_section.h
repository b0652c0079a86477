#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "hostdoc/records/document_records.h"
#include "hostdoc/records/story_record.h"

namespace qn {

// Where one header or footer of a section comes from. At most one of the three is set.
struct HostSectionStory {
    std::optional<StoryRecord> own;
    bool inherited = false;            // from the previous section
    std::uint16_t reused_section = 0;  // 1-based

    bool IsShown() const { return own || inherited || reused_section != 0; }
};

// What the final assembly takes of a section.
struct HostSection {
    // The writer fills in size, parts, reused_sections and the kInherited flags.
    HostSectionHeader header;
    HostColumnBlock columns;
    std::vector<std::int32_t> column_widths;    // none for equal columns
    std::vector<std::int32_t> column_spacings;  // one for each gap between columns of their own widths
    std::optional<HostBorderBlock> borders;
    bool title_page = false;
    PerHeaderFooter<HostSectionStory> stories;
};

// Settles which header and footer each section shows where it names none: an earlier one, or an empty one.
void PrepareSections(std::span<HostSection> sections, bool even_and_odd_headers);

// Appends the count and the sections.
void WriteSections(Bytes& out, std::span<const HostSection> sections);

}  // namespace qn
