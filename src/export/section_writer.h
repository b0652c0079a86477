#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/xml/node.h"
#include "export/package/relationships.h"
#include "hostdoc/records/document_records.h"

namespace qn {

struct ExportContext;

// Writes the header and footer parts of every section, and the w:sectPr elements that refer to them.
class SectionWriter {
public:
    explicit SectionWriter(ExportContext& context) : context_(context) {}

    // Before the main text.
    void WriteHeadersFooters();

    // Records come in ascending order. Those that are passed over were swallowed.
    void WriteSectionProperties(CXmlNode parent, std::size_t record);

    // A package has one pair of these settings for all its sections.
    bool BordersSurroundHeader() const { return SurroundOption(HostBorderBlock::kSurroundsHeader); }
    bool BordersSurroundFooter() const { return SurroundOption(HostBorderBlock::kSurroundsFooter); }

private:
    void WriteReferences(CXmlNode properties, std::size_t record);
    void NoteBorderOptions(std::uint32_t options);
    bool SurroundOption(std::uint32_t option) const { return !border_options_ || (*border_options_ & option) != 0; }

    ExportContext& context_;
    std::vector<PerHeaderFooter<RelationshipId>> story_ids_;  // for each record
    std::size_t next_record_ = 0;
    std::optional<std::uint32_t> border_options_;  // of the section that decides
};

}  // namespace qn
