#include "import/fields/page_fields.h"

#include "base/numeric.h"
#include "import/fields/format_words.h"
#include "import/fields/host_fields.h"
#include "import/fields/instruction.h"
#include "import/properties/format_state.h"
#include "import/properties/paragraph_converter.h"
#include "import/sections.h"
#include "import/story.h"

namespace qn {

bool PageFields::StartPageField(std::u16string_view arguments) {
    if (sections_.Empty()) return false;
    const SectionRecord& section = sections_.Current();
    const HostListKind format = FieldNumberFormat(arguments).value_or(MapNumberFormat(section.page_number_format));
    if (!AddMarker(HostFieldKind::pageNumber, format, Saturate<std::uint16_t>(section.page_number_start))) return false;
    AlignParagraphByFrame();
    return true;
}

bool PageFields::StartNumPagesField(std::u16string_view arguments) {
    return AddMarker(HostFieldKind::pageCount, FieldNumberFormat(arguments).value_or(HostListKind::decimal), 0);
}

bool PageFields::AddMarker(HostFieldKind kind, HostListKind format, std::uint16_t first_number) {
    if (story_.mode != StoryMode::headerFooter) return false;
    // The page number galleries wrap the field in a content control. The number matters more, so the control goes.
    if (host_fields_.IsContentControlOpen()) host_fields_.Remove();
    return !host_fields_.IsOpen() && host_fields_.OpenWithParameter(kind, ToUnderlying(format) << 16 | first_number) &&
           host_fields_.EndFieldRun(HostFields::WhenEmpty::mark);
}

// A page number is often placed by a frame around its paragraph. The host has no such frames but can align the text.
void PageFields::AlignParagraphByFrame() {
    if (!formats_.paragraph.frame_alignment || story_.buffer.Length() != story_.buffer.LastParagraphEnd()) return;
    story_.paragraph.aligned_by_frame = true;
    paragraphs_.ConvertParagraphFormat();
}

}  // namespace qn
