#pragma once

namespace qn {

struct ExportContext;

// After the headers and footers, to which its sections refer.
void WriteDocumentPart(ExportContext& context);

}  // namespace qn
