#pragma once

#include <cstddef>

#include "base/vocabulary/names.h"
#include "base/vocabulary/values.h"
#include "export/package/relationships.h"
#include "hostdoc/records/document_records.h"

namespace qn {

struct ExportContext;

// How a w:sectPr refers to a header or footer of this kind.
struct HeaderFooterReference {
    Element element = Element::unknown;
    ST_HdrFtr type = ST_HdrFtr::default_;
};
HeaderFooterReference ReferenceTo(HeaderFooterKind kind);

// Writes the header or footer of this kind of a section record, and answers the id that refers to it.
RelationshipId WriteHeaderFooterPart(ExportContext& context, std::size_t record, HeaderFooterKind kind);

}  // namespace qn
