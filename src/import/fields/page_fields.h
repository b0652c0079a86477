#pragma once

#include <cstdint>
#include <string_view>

#include "hostdoc/records/block_records.h"
#include "hostdoc/records/format_records.h"

namespace qn {

class HostFields;
class ParagraphConverter;
class Sections;
struct FormatState;
struct Story;

// PAGE and NUMPAGES. The host computes them itself at an empty run, and only in headers and footers.
class PageFields {
public:
    PageFields(Story& story, const FormatState& formats, const Sections& sections, ParagraphConverter& paragraphs,
               HostFields& host_fields)
        : story_(story), formats_(formats), sections_(sections), paragraphs_(paragraphs), host_fields_(host_fields) {}

    // Each takes what follows the keyword, and answers whether it left such a run.
    bool StartPageField(std::u16string_view arguments);
    bool StartNumPagesField(std::u16string_view arguments);

private:
    bool AddMarker(HostFieldKind kind, HostListKind format, std::uint16_t first_number);
    void AlignParagraphByFrame();

    Story& story_;
    const FormatState& formats_;
    const Sections& sections_;
    ParagraphConverter& paragraphs_;
    HostFields& host_fields_;
};

}  // namespace qn
