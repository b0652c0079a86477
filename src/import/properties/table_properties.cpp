/*
 * Takes one table, row or cell property element per call and writes what it states into a record
 * of optionals, where an unset field means that the document said nothing. The three
 * Read...Property methods only dispatch on the parser's current element; the values come from
 * small helpers and shared attribute readers. Borders and margins go to a reader of side groups,
 * which fills the record in place. Whether the properties belong to a table itself or to a style
 * changes how band sizes, merges and shading are read.
 */
#include "import/properties/table_properties.h"

#include "import/table_flags.h"

namespace qn {
namespace {

std::optional<ST_JcTable> ReadAlignment(AttributeIterator& attributes) {
    return attributes.FindWordAttribute(Attribute::val).value_or(AttrValue{}).ParseEnum<ST_JcTable>();
}

// Folds rule and height into one signed number: 300 with exact gives -300, 300 with atLeast or no
// rule gives 300, and auto gives 0 whatever the height. The attributes may come in either order,
// so the two are joined only after the loop.
std::int32_t ReadRowHeight(AttributeIterator& attributes) {
    ST_HeightRule rule = ST_HeightRule::atLeast;
    std::int32_t height = 0;
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::hRule:
            // A rule that is present but unknown counts as auto and drops the height, while a
            // missing one stays atLeast.
            rule = attributes.Value().ParseEnum<ST_HeightRule>().value_or(ST_HeightRule::auto_);
            break;
        case Attribute::val: height = Unwrapped(attributes.Value().ParseTwipsMeasure()).value_or(0); break;
        default: break;
        }
    }
    if (rule == ST_HeightRule::auto_) return 0;
    return rule == ST_HeightRule::exact ? -height : height;
}

// A group that comes twice adds to itself.
template <class T>
T& Stated(std::optional<T>& group) {
    // The reference points into the caller's record, so the sides land there directly. Emplacing
    // marks the group as stated even if no side follows.
    return group ? *group : group.emplace();
}

}  // namespace

void TablePropertyReader::ReadTableProperty(TableProperties& table) {
    AttributeIterator& attributes = parser_.Attributes();
    switch (parser_.WordElement()) {
    case Element::bidiVisual: table.right_to_left = attributes.ReadOnOffVal(); break;
    case Element::jc: Overlay(table.alignment, ReadAlignment(attributes)); break;
    case Element::tblLayout:
        if (const auto type = attributes.FindWordAttribute(Attribute::type)) {
            // An unknown type compares unequal to fixed and so states false; a missing one leaves
            // the field as it was.
            table.fixed_layout = type->ParseEnum<ST_TblLayoutType>() == ST_TblLayoutType::fixed;
        }
        break;
    case Element::tblLook: table.look = ReadTblLook(attributes); break;
    case Element::tblStyleColBandSize: Overlay(table.column_band_size, ReadBandSize()); break;
    case Element::tblStyleRowBandSize: Overlay(table.row_band_size, ReadBandSize()); break;
    case Element::tblW: table.width = ReadTableWidth(attributes); break;
    case Element::tblInd: table.indent = ReadDxaWidth(attributes); break;
    case Element::tblBorders: sides_.ReadBorders(Stated(table.borders)); break;
    case Element::tblCellMar: sides_.ReadMargins(Stated(table.cell_margins)); break;
    case Element::shd: Overlay(table.shading, ReadShading(attributes, use_)); break;
    default: break;
    }
}

void TablePropertyReader::ReadRowProperty(RowProperties& row) {
    AttributeIterator& attributes = parser_.Attributes();
    switch (parser_.WordElement()) {
    case Element::cantSplit: row.cannot_split = attributes.ReadOnOffVal(); break;
    case Element::tblHeader: row.header_row = attributes.ReadOnOffVal(); break;
    case Element::gridBefore: Overlay(row.grid_before, attributes.ReadIntVal()); break;
    case Element::gridAfter: Overlay(row.grid_after, attributes.ReadIntVal()); break;
    case Element::jc: Overlay(row.alignment, ReadAlignment(attributes)); break;
    case Element::trHeight: row.height = ReadRowHeight(attributes); break;
    case Element::wBefore: row.width_before = ReadTableWidth(attributes); break;
    case Element::wAfter: row.width_after = ReadTableWidth(attributes); break;
    default: break;
    }
}

void TablePropertyReader::ReadCellProperty(CellProperties& cell) {
    AttributeIterator& attributes = parser_.Attributes();
    switch (parser_.WordElement()) {
    case Element::gridSpan: Overlay(cell.grid_span, attributes.ReadIntVal()); break;
    case Element::hMerge: Overlay(cell.horizontal_merge, ReadMerge()); break;
    case Element::vMerge: Overlay(cell.vertical_merge, ReadMerge()); break;
    case Element::vAlign:
        if (const auto value = attributes.FindAttribute(Attribute::val)) {
            // Two levels of optional: the outer one is set as soon as there is a value, the inner
            // one stays empty when that value is unknown.
            cell.vertical_alignment.emplace(value->ParseEnum<ST_VerticalJc>());
        }
        break;
    case Element::tcW: cell.width = ReadTableWidth(attributes); break;
    case Element::tcBorders: sides_.ReadBorders(Stated(cell.borders)); break;
    case Element::tcMar: sides_.ReadMargins(Stated(cell.margins)); break;
    case Element::shd: Overlay(cell.shading, ReadShading(attributes, use_)); break;
    default: break;
    }
}

// A style cannot switch banding off.
std::optional<std::int32_t> TablePropertyReader::ReadBandSize() {
    const auto size = parser_.Attributes().ReadIntVal();
    // An empty size is not greater than 0 either. A size of 0 is kept for a table itself but gives
    // nothing in a style; 2 passes in both.
    return use_ == PropertyUse::direct || size > 0 ? size : std::nullopt;
}

// A bare merge element continues a merge, but not in a style.
std::optional<ST_Merge> TablePropertyReader::ReadMerge() {
    // Only a missing value means continue: one that is present but unknown gives nothing.
    if (const auto value = parser_.Attributes().FindAttribute(Attribute::val)) return value->ParseEnum<ST_Merge>();
    return use_ == PropertyUse::direct ? std::optional(ST_Merge::continue_) : std::nullopt;
}

}  // namespace qn
