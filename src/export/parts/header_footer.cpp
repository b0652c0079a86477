/*
 * Writes each header or footer of a section record as a part of its own. A table gives, for each
 * kind, the stem and ending of the part name, the content kind, the root element and the way a
 * section refers to it. WriteHeaderFooterPart and ReferenceTo read the same row, so the part and
 * the reference to it agree.
 */
#include "export/parts/header_footer.h"

#include <string_view>

#include "base/numeric.h"
#include "export/body/story_writer.h"
#include "export/export_context.h"
#include "export/features/drawings/export_objects.h"
#include "export/package/package.h"
#include "export/sections.h"

namespace qn {
namespace {

// What headers have in common, or footers, whether even, default or first.
struct Band {
    std::u16string_view stem;
    ContentKind kind = ContentKind::header;
    Element root = Element::unknown;
    Element reference = Element::unknown;
};

constexpr Band kHeader{u"/word/header", ContentKind::header, Element::hdr, Element::headerReference};
constexpr Band kFooter{u"/word/footer", ContentKind::footer, Element::ftr, Element::footerReference};

struct Slot {
    Band band;
    std::u16string_view ending;
    ST_HdrFtr type = ST_HdrFtr::default_;
};

// Looked up by HeaderFooterKind, so the rows must stand in the order of its values.
constexpr PerHeaderFooter<Slot> kSlots{{{
    {kHeader, u"_even.xml", ST_HdrFtr::even},
    {kHeader, u".xml", ST_HdrFtr::default_},
    {kFooter, u"_even.xml", ST_HdrFtr::even},
    {kFooter, u".xml", ST_HdrFtr::default_},
    {kHeader, u"_first.xml", ST_HdrFtr::first},
    {kFooter, u"_first.xml", ST_HdrFtr::first},
}}};

}  // namespace

HeaderFooterReference ReferenceTo(HeaderFooterKind kind) {
    return {kSlots[kind].band.reference, kSlots[kind].type};
}

RelationshipId WriteHeaderFooterPart(ExportContext& context, std::size_t record, HeaderFooterKind kind) {
    const ExportSectionRecord& section = context.sections.records[record];
    const Slot& slot = kSlots[kind];
    // Records count from 0 and part names from 1: the even header of record 0 is
    // "/word/header0001_even.xml". The ending keeps the kinds of one record apart.
    const auto [part, id] = context.package.CreatePart(
        NumberedPartName(slot.band.stem, Narrow<std::uint32_t>(record + 1), slot.ending), slot.band.kind);
    // The story is a single block of the record, and its text width is that of the record's own
    // page.
    const StorySource source{.mode = ExportStoryMode::headerFooter,
                             .blocks = {section.stories[kind], 1},
                             .objects = context.objects.OfHeaderFooter(record, kind),
                             .text_width = section.page.TextWidth()};
    StoryWriter(context, part, source).WriteBodyText(CreateStoryRoot(part, slot.band.root));
    part.Flush();
    // The caller needs this id for the reference in the section, which is why headers and footers
    // are written before the main document.
    return id;
}

}  // namespace qn
