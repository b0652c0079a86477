#pragma once

#include <cstdint>
#include <vector>

#include "hostdoc/document_setup.h"
#include "hostdoc/records/document_records.h"

namespace qn {

struct HostDocument;
struct HostTextBlock;
struct SectionView;

// One stretch of the main text that belongs to one section of the host, as the export writes it.
struct ExportSectionRecord {
    const SectionView* view = nullptr;
    PageLayout page;
    std::int32_t header_distance = 0;
    std::int32_t footer_distance = 0;

    // Only the stories that must be written here: in a package, a section without one shows the previous section's.
    // So a section that is to show none after one that did has the EmptyTextBlock.
    PerHeaderFooter<const HostTextBlock*> stories;
    bool title_page = false;

    bool restarts_page_numbers = false;
    std::uint16_t first_page_number = 1;
};

struct ExportSections {
    // One for each section range, except that which continues the previous block's last. Never empty.
    std::vector<ExportSectionRecord> records;
    bool even_and_odd_headers = false;
};

// The section's page, with the document's values for those that it does not give.
PageLayout PageOfSection(const HostSectionHeader& header, const PageLayout& document_page);

// The records point into the document. Inconsistent ranges are ResultCode::malformed. A document whose first block has
// no ranges is one section.
ExportSections BuildSectionRecords(const HostDocument& document, const PageLayout& document_page);

}  // namespace qn
