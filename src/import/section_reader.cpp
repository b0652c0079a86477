/*
 * Fills a SectionRecord from each w:sectPr while the parser walks through it. The start handler
 * makes the record, the child handlers write to the current one, and the end handler finalizes it,
 * so a record must stay current from the start of its element to the end. Limits that depend on
 * several values, such as margins against the page size, are left to Finalize. At the end of the
 * body, CloseLastSection must run once more to settle where the last section ends. The settings
 * have to be read before all this, since both header references and Finalize consult them.
 */
#include "import/section_reader.h"

#include <algorithm>
#include <limits>

#include "import/features/settings.h"
#include "import/package_index.h"
#include "import/parser.h"
#include "import/sections.h"

namespace qn {
namespace {

// 0 when the value is no length.
std::int32_t LengthOf(AttrValue value) {
    // A measure that comes out negative counts as the largest length, so callers never get one
    // below 0: -1 becomes 2147483647, which FitDistance later rejects as too far for the page.
    const std::int32_t twips = value.ParseTwipsMeasure().value_or(0);
    return twips >= 0 ? twips : std::numeric_limits<std::int32_t>::max();
}

// Keeps the sign, as a margin may be negative here; FitMargins turns such a margin into 0 later.
std::int32_t SignedLengthOf(AttrValue value) {
    return value.ParseSignedTwipsMeasure().value_or(0);
}

void ReadPageSize(AttributeIterator& attributes, SectionRecord& section) {
    const auto read_extent = [&attributes](std::int32_t& extent) {
        // A zero or unreadable extent keeps the one that the record already has, so that a page
        // does not end up without a size.
        if (const std::int32_t twips = LengthOf(attributes.Value()); twips != 0) extent = twips;
    };
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::w: read_extent(section.page_width); break;
        case Attribute::h: read_extent(section.page_height); break;
        case Attribute::orient: Overlay(section.orientation, attributes.Value().ParseEnum<ST_PageOrientation>()); break;
        default: break;
        }
    }
}

// Unlike page extents, an unreadable margin or distance becomes 0 and replaces the earlier value.
// The two distances go through LengthOf because FitDistance sets no lower bound of its own.
void ReadPageMargins(AttributeIterator& attributes, SectionRecord& section) {
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::left: section.left_margin = SignedLengthOf(attributes.Value()); break;
        case Attribute::top: section.top_margin = SignedLengthOf(attributes.Value()); break;
        case Attribute::right: section.right_margin = SignedLengthOf(attributes.Value()); break;
        case Attribute::bottom: section.bottom_margin = SignedLengthOf(attributes.Value()); break;
        case Attribute::header: section.header_distance = LengthOf(attributes.Value()); break;
        case Attribute::footer: section.footer_distance = LengthOf(attributes.Value()); break;
        default: break;
        }
    }
}

// Page numbers need a format that shows a number, so none, bullet and anything unreadable all
// become decimal.
ST_NumberFormat PageNumberFormatOf(AttrValue value) {
    const ST_NumberFormat format = value.ParseEnum<ST_NumberFormat>().value_or(ST_NumberFormat::none);
    return format == ST_NumberFormat::none || format == ST_NumberFormat::bullet ? ST_NumberFormat::decimal : format;
}

void ReadPageNumbering(AttributeIterator& attributes, SectionRecord& section) {
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::fmt: section.page_number_format = PageNumberFormatOf(attributes.Value()); break;
        case Attribute::start:
            // The attribute's presence is what restarts the numbering: an unreadable start still
            // restarts it, at 0.
            section.page_number_start = attributes.Value().ParseInt32().value_or(0);
            section.restarts_page_numbers = true;
            break;
        default: break;
        }
    }
}

void ReadSectionType(AttributeIterator& attributes, SectionRecord& section) {
    if (const auto value = attributes.FindWordAttribute(Attribute::val)) {
        Overlay(section.type, value->ParseEnum<ST_SectionMark>());
    }
}

HeaderFooterKind KindOf(bool is_header, ST_HdrFtr type) {
    using enum HeaderFooterKind;
    switch (type) {
    case ST_HdrFtr::even: return is_header ? evenHeader : evenFooter;
    case ST_HdrFtr::first: return is_header ? firstHeader : firstFooter;
    default: return is_header ? defaultHeader : defaultFooter;
    }
}

// The relationship must have the type that fits the element, so a w:headerReference that points to
// a footer is ignored, and it must name a target within the package. Both the transitional and the
// strict relationship types count.
bool LeadsToStory(const RelationshipEntry& relationship, bool is_header) {
    using enum RelationshipType;
    const bool right_type = is_header ? relationship.type == header || relationship.type == strictHeader
                                      : relationship.type == footer || relationship.type == strictFooter;
    return right_type && relationship.IsInternal() && !relationship.target.empty();
}

}  // namespace

// The record has to exist before the descent, since the child handlers write to whatever section
// is current.
void SectionReader::OnSectPrScan(std::uint32_t paragraph_key) {
    sections_.NewSection().closing_paragraph_key = paragraph_key;
    parser_.Descend(Bind<&SectionReader::OnSectPrChild>(this), Bind<&SectionReader::OnSectPrEnd>(this));
}

// Waits for the end of the element because the children may come in any order, and margins can
// only be fitted once the page size is known.
void SectionReader::OnSectPrEnd() {
    sections_.Current().Finalize(settings_, theme_);
}

void SectionReader::CloseLastSection(std::uint32_t last_paragraph_key) {
    // A section made here has no w:sectPr and thus no end handler, so it is finalized at once with
    // its default values.
    if (sections_.Empty()) sections_.NewSection().Finalize(settings_, theme_);
    // Also moves the end of a section that was read from the document: with closing keys 5 and 9
    // and a last paragraph 12, the second section now ends at 12.
    sections_.Current().closing_paragraph_key = last_paragraph_key;
}

void SectionReader::OnSectPrChild() {
    AttributeIterator& attributes = parser_.Attributes();
    SectionRecord& section = sections_.Current();
    switch (parser_.WordElement()) {
    case Element::type: ReadSectionType(attributes, section); break;
    case Element::pgSz: ReadPageSize(attributes, section); break;
    case Element::pgMar: ReadPageMargins(attributes, section); break;
    case Element::pgNumType: ReadPageNumbering(attributes, section); break;
    case Element::titlePg: section.title_page = attributes.ReadOnOffVal(); break;
    case Element::cols: OnColumns(); break;
    case Element::pgBorders: OnPgBorders(); break;
    case Element::headerReference:
    case Element::footerReference: ReadHeaderFooterReference(); break;
    default: break;
    }
}

void SectionReader::OnColumns() {
    SectionRecord& section = sections_.Current();
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        const AttrValue value = attributes.Value();
        switch (attributes.WordAttribute()) {
        case Attribute::num:
            // An unreadable or negative count becomes 1, and one that is too large becomes
            // kMaxColumns.
            section.column_count = std::clamp(value.ParseInt32().value_or(0), 1, SectionRecord::kMaxColumns);
            break;
        case Attribute::space: section.column_spacing = LengthOf(value); break;
        case Attribute::equalWidth: section.equal_columns = value.ParseOnOff().value_or(true); break;
        case Attribute::sep: section.column_separator = value.ParseOnOff().value_or(true); break;
        default: break;
        }
    }
    // Columns of an earlier w:cols are dropped. The children are read only after all attributes,
    // since equalWidth decides whether they matter; when they do, Finalize takes the count from
    // them and not from w:num.
    section.columns.clear();
    if (!section.equal_columns) parser_.Descend(Bind<&SectionReader::OnColumnsChild>(this));
}

void SectionReader::OnColumnsChild() {
    if (parser_.WordElement() != Element::col) return;

    SectionRecord::Column column;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        switch (attributes.WordAttribute()) {
        case Attribute::w: column.width = LengthOf(attributes.Value()); break;
        case Attribute::space: column.spacing = LengthOf(attributes.Value()); break;
        default: break;
        }
    }
    std::vector<SectionRecord::Column>& columns = sections_.Current().columns;
    // A column without a width is left out together with its spacing, and so are those beyond
    // kMaxColumns.
    if (column.width != 0 && std::ssize(columns) < SectionRecord::kMaxColumns) columns.push_back(column);
}

void SectionReader::OnPgBorders() {
    SectionRecord& section = sections_.Current();
    // A second w:pgBorders starts afresh, so no side or option of the first one survives.
    section.page_borders = {};
    section.border_display = ST_PageBorderDisplay::allPages;
    section.border_offset = ST_PageBorderOffset::text;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        const AttrValue value = attributes.Value();
        switch (attributes.WordAttribute()) {
        case Attribute::display: Overlay(section.border_display, value.ParseEnum<ST_PageBorderDisplay>()); break;
        case Attribute::offsetFrom: Overlay(section.border_offset, value.ParseEnum<ST_PageBorderOffset>()); break;
        default: break;
        }
    }
    sides_.ReadBorders(section.page_borders);
}

void SectionReader::ReadHeaderFooterReference() {
    const RelationshipEntry* relationship = nullptr;
    std::optional<ST_HdrFtr> type;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        // The id is in the relationships namespace and the type in the WordprocessingML one, so
        // each is matched in its own. They may come in either order, hence the checks after the
        // loop.
        if (attributes.NameIn(Namespace::r) == Attribute::id) {
            relationship = package_.FindDocumentRelationship(attributes.Value().Text());
        } else if (attributes.WordAttribute() == Attribute::type) {
            type = attributes.Value().ParseEnum<ST_HdrFtr>();
        }
    }
    const bool is_header = parser_.Name() == Element::headerReference;
    // A reference with no type, or with an unknown one, is ignored and not taken for the default
    // kind.
    if (!type || !relationship || !LeadsToStory(*relationship, is_header)) return;
    if (*type == ST_HdrFtr::even && !settings_.even_and_odd_headers) return;
    // Of two references of the same kind, the later one wins.
    sections_.Current().reference_paths[KindOf(is_header, *type)] = package_.ResolvePartPath(relationship->target);
}

}  // namespace qn
