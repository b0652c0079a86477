#pragma once

#include <cstdint>
#include <optional>

#include "base/xml/node.h"
#include "export/numbering/list_reference.h"
#include "export/style_table.h"
#include "hostdoc/records/format_records.h"

namespace qn {

struct ParagraphContext {
    // The paragraph's style, or a style's base. Only what differs from it is written.
    const ExportStyleEntry* style = nullptr;
    ListReference list;
    // Where a tab stop at the right margin lies. A style has no margin.
    std::optional<std::int32_t> text_width;
    // In a header or footer, the width of its text, whose end the import keeps its stops inside.
    std::optional<std::int32_t> header_footer_width;
    bool in_table_cell = false;
    // Set when the stops written stop short of the host's row, where reading them back would add default stops.
    bool* stops_end_early = nullptr;
};

// Appends the children of w:pPr that come between w:pStyle and w:rPr.
void WriteParagraphProps(CXmlNode pPr, const HostParaFormat& format, const ParagraphContext& context);

// Sets w:firstLine or w:hanging of a w:ind.
void SetFirstLineIndent(CXmlNode ind, std::int32_t indent);

}  // namespace qn
