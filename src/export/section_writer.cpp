/*
 * Turns section records into w:sectPr elements and writes the header and footer parts they refer
 * to. WriteHeadersFooters has to run first, because it fills story_ids_, which WriteReferences
 * later looks up by record number and kind. WriteSectionProperties then adds one element per call,
 * its children in the order that the schema prescribes. Two things carry over between calls:
 * next_record_, which marks where the records not yet referred to begin, and border_options_,
 * which gathers the one setting that the whole package shares.
 */
#include "export/section_writer.h"

#include <algorithm>
#include <numeric>

#include "base/numeric.h"
#include "base/vocabulary/values.h"
#include "export/border_width.h"
#include "export/export_context.h"
#include "export/parts/header_footer.h"
#include "export/properties/colors.h"
#include "export/sections.h"
#include "hostdoc/document_reader.h"

namespace qn {
namespace {

// Caps the w:num that is written. With unequal columns the surplus widths are folded into the last
// one; with equal columns the surplus is just not counted.
constexpr std::size_t kMaxColumns = 45;

bool HasFlag(const SectionView& section, std::uint32_t flag) {
    return (section.header.flags & flag) != 0;
}

void WritePageSize(CXmlNode properties, const ExportSectionRecord& section) {
    const CXmlNode size = properties.AddChild(Element::pgSz)
                              .SetAttr(Attribute::w, section.page.width)
                              .SetAttr(Attribute::h, section.page.height);
    // The orientation is only a label here: width and height go out as they stand and are not
    // swapped for landscape.
    if (HasFlag(*section.view, HostSectionHeader::kLandscape))
        size.SetAttr(Attribute::orient, ST_PageOrientation::landscape);
}

void WritePageMargins(CXmlNode properties, const ExportSectionRecord& section) {
    const auto& margins = section.page.margins;
    // The schema requires all seven attributes of w:pgMar, so the gutter is written although it is
    // zero.
    properties.AddChild(Element::pgMar)
        .SetAttr(Attribute::top, margins.top)
        .SetAttr(Attribute::right, margins.right)
        .SetAttr(Attribute::bottom, margins.bottom)
        .SetAttr(Attribute::left, margins.left)
        .SetAttr(Attribute::header, section.header_distance)
        .SetAttr(Attribute::footer, section.footer_distance)
        .SetAttr(Attribute::gutter, 0);
}

// The host's widths are signed.
bool IsLine(std::uint16_t width) {
    // Read as unsigned, 0xFFFF would be a very thick line; as signed it is -1 and means no line.
    return static_cast<std::int16_t>(width) > 0;
}

// So are the spacings of page borders; a border cannot stand inside the text.
std::uint16_t PageBorderSpace(std::uint16_t distance) {
    // A stored 0xFFF6 is -10 and becomes 0; without the cast it would count as 65526.
    return static_cast<std::uint16_t>(std::max<std::int16_t>(static_cast<std::int16_t>(distance), 0));
}

void WritePageBorder(CXmlNode borders, Element side, std::uint16_t width, std::uint16_t distance, std::uint32_t color) {
    // A side without a line gets no element at all, whatever its distance and color say.
    if (!IsLine(width)) return;
    borders.AddVal(side, ST_Border::single)
        .SetAttr(Attribute::sz, BorderWidthToEighths(width))
        .SetAttr(Attribute::space, BorderSpaceToPoints(PageBorderSpace(distance)))
        .SetAttr(Attribute::color, FormatColorValue(color));
}

ST_PageBorderDisplay DisplayOf(std::uint32_t options) {
    // If both flags are set, the first page wins.
    if ((options & HostBorderBlock::kFirstPageOnly) != 0) return ST_PageBorderDisplay::firstPage;
    if ((options & HostBorderBlock::kNotFirstPage) != 0) return ST_PageBorderDisplay::notFirstPage;
    return ST_PageBorderDisplay::allPages;
}

void WritePageBorders(CXmlNode properties, const HostBorderBlock& block) {
    const bool from_text = (block.options & HostBorderBlock::kFromText) != 0;
    const ST_PageBorderDisplay display = DisplayOf(block.options);
    const CXmlNode borders =
        properties.AddChild(Element::pgBorders)
            .SetAttr(Attribute::display, display)
            .SetAttr(Attribute::offsetFrom, from_text ? ST_PageBorderOffset::text : ST_PageBorderOffset::page);
    WritePageBorder(borders, Element::top, block.widths.top, block.distances.top, block.colors.top);
    WritePageBorder(borders, Element::left, block.widths.left, block.distances.left, block.colors.left);
    WritePageBorder(borders, Element::bottom, block.widths.bottom, block.distances.bottom, block.colors.bottom);
    WritePageBorder(borders, Element::right, block.widths.right, block.distances.right, block.colors.right);
    // Measured from the text and shown on all pages is what a package assumes anyway, so only then
    // can the element go when no side was written. With other values it stays, even without sides.
    if (from_text && display == ST_PageBorderDisplay::allPages) borders.DropIfEmpty();
}

void WriteColumn(CXmlNode columns, std::int64_t width, std::int32_t space) {
    // The width may be a 64-bit sum, so it is brought into range first; negative widths and spaces
    // become 0.
    columns.AddChild(Element::col)
        .SetAttr(Attribute::w, std::max(Saturate<std::int32_t>(width), 0))
        .SetAttr(Attribute::space, std::max(space, 0));
}

// The last column that a file can state takes the widths of all further ones.
void WriteUnequalColumns(CXmlNode columns, const SectionView& section, std::size_t count) {
    // There must be at least count - 1 widths, and as many spacings unless that list is empty. In
    // that case the common spacing stands between all columns.
    const auto& widths = section.column_widths;
    const auto& spacings = section.column_spacings;
    for (std::size_t index = 0; index + 1 < count; ++index)
        WriteColumn(columns, widths[index], spacings.empty() ? section.columns.spacing.Get() : spacings[index]);
    // With 50 widths and a count of 45, the loop has written the first 44 and this column takes
    // the sum of the remaining six. The sum starts as 64-bit so that adding the widths cannot
    // overflow. No column follows, hence the space of 0.
    WriteColumn(columns, std::accumulate(widths.begin() + (count - 1), widths.end(), std::int64_t{0}), 0);
}

void WriteColumns(CXmlNode properties, const SectionView& section) {
    const std::size_t count = std::min<std::size_t>(section.columns.count, kMaxColumns);
    // Without w:cols a section has a single column, so counts of 0 and 1 need nothing.
    if (count <= 1) return;
    const CXmlNode columns = properties.AddChild(Element::cols);
    // A section that is not flagged as equal but has no widths to state is written as equal too.
    if (HasFlag(section, HostSectionHeader::kEqualColumns) || section.column_widths.empty()) {
        columns.SetAttr(Attribute::space, std::max(section.columns.spacing.Get(), 0));
    } else {
        WriteUnequalColumns(columns.SetAttr(Attribute::equalWidth, 0), section, count);
    }
    columns.SetAttr(Attribute::num, count);
    if (section.columns.separator != 0) columns.SetAttr(Attribute::sep, 1);
}

}  // namespace

void SectionWriter::WriteHeadersFooters() {
    const auto& records = context_.sections.records;
    story_ids_.resize(records.size());
    for (std::size_t record = 0; record < records.size(); ++record) {
        for (const HeaderFooterKind kind : kHeaderFooterKinds) {
            // The EmptyTextBlock is not null, so a slot that must blank out an inherited story
            // gets a part of its own as well.
            if (records[record].stories[kind]) story_ids_[record][kind] = WriteHeaderFooterPart(context_, record, kind);
        }
    }
}

void SectionWriter::WriteSectionProperties(CXmlNode parent, std::size_t record) {
    const ExportSectionRecord& section = context_.sections.records.at(record);
    const SectionView& view = *section.view;
    const CXmlNode properties = parent.AddChild(Element::sectPr);
    WriteReferences(properties, record);
    // A section without w:type starts on a new page.
    if (HasFlag(view, HostSectionHeader::kContinuous)) properties.AddVal(Element::type, ST_SectionMark::continuous);
    WritePageSize(properties, section);
    WritePageMargins(properties, section);
    if (view.borders) {
        // Noted for the settings, which are valid for all sections, whichever section this is.
        NoteBorderOptions(view.borders->options);
        WritePageBorders(properties, *view.borders);
    }
    if (section.restarts_page_numbers)
        properties.AddChild(Element::pgNumType).SetAttr(Attribute::start, section.first_page_number);
    WriteColumns(properties, view);
    if (section.title_page) properties.AddChild(Element::titlePg);
}

// A story that this section would have inherited from a swallowed one is referred to here instead.
void SectionWriter::WriteReferences(CXmlNode properties, std::size_t record) {
    for (const HeaderFooterKind kind : kHeaderFooterKinds) {
        // Goes back no further than the first record since the last call: if that is 2 and this is
        // record 4, then 4, 3 and 2 are tried and the nearest story is taken. Anything older
        // belongs to a section already written, from which the package inherits by itself.
        std::size_t owner = record;
        while (owner > next_record_ && story_ids_[owner][kind] == RelationshipId::none) --owner;
        const RelationshipId id = story_ids_[owner][kind];
        if (id == RelationshipId::none) continue;
        const HeaderFooterReference reference = ReferenceTo(kind);
        properties.AddChild(reference.element)
            .SetAttr(Attribute::type, reference.type)
            .SetAttr(Namespace::r, Attribute::id, MakeRId(id));
    }
    // Must come after the loop, which still needs the old value. It is also why records have to
    // come in ascending order.
    next_record_ = record + 1;
}

// The first border that is measured from the text decides, or failing that the first border.
void SectionWriter::NoteBorderOptions(std::uint32_t options) {
    const auto from_text = [](std::uint32_t value) { return (value & HostBorderBlock::kFromText) != 0; };
    // Of the options page, text, text, the second is kept: it replaces the first, and the third no
    // longer changes anything.
    if (!border_options_ || (from_text(options) && !from_text(*border_options_))) border_options_ = options;
}

}  // namespace qn
