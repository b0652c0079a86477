/*
 * Handles the parser's events for tables and passes them on to the innermost open table.
 * OnTableStart pushes a table, the handlers for rows, cells and properties work on the top of that
 * stack, and EndTable pops it. Properties are gathered in members while their element is read and
 * applied when it ends. A nested table's model goes into the cell that holds it, and only an
 * outermost one is written to the buffer, together with all those inside it.
 */
#include "import/features/tables/table_reader.h"

#include <memory>
#include <utility>

#include "hostdoc/records/block_records.h"
#include "import/body_reader.h"
#include "import/features/content_control_reader.h"
#include "import/features/document_properties.h"
#include "import/features/settings.h"
#include "import/features/styles/style_sheet.h"
#include "import/features/tables/table.h"
#include "import/features/tables/table_nesting.h"
#include "import/features/tables/table_output.h"
#include "import/features/tables/table_scanner.h"
#include "import/paragraph_builder.h"
#include "import/properties/paragraph_converter.h"
#include "import/story.h"

namespace qn {

TableReader::TableReader(Parser& parser, Story& story, TableScanner& scanner, CTblNesting& tables, BodyReader& body,
                         ParagraphBuilder& paragraphs, ContentControlReader& controls, FormatState& formats,
                         FormatLayers& layers, const ParagraphConverter& converter, const StyleSheet& styles,
                         const Theme& theme, const DocumentProperties& document, const Settings& settings)
    : parser_(parser),
      story_(story),
      scanner_(scanner),
      tables_(tables),
      body_(body),
      paragraphs_(paragraphs),
      controls_(controls),
      formats_(formats),
      layers_(layers),
      converter_(converter),
      styles_(styles),
      theme_(theme),
      document_(document),
      settings_(settings),
      property_reader_(parser, PropertyUse::direct) {}

void TableReader::OnTableStart() {
    if (tables_.Depth() == kMaxTableDepth) {
        parser_.Descend(Bind<&TableReader::OnDeepTableChild>(this));
        return;
    }
    // Without a record from the scanner no table is opened, and no handlers are set for its
    // children.
    std::optional<TableScanRecord> scan = scanner_.TakeRecord(parser_.ElementNumber());
    if (!scan) return;
    // Has to be built before the push, since InTable would otherwise count the new table as its
    // own holder.
    const CTbl::Context context{
        .formats = formats_,
        .layers = layers_,
        .theme = theme_,
        .text_width = converter_.ComputeAvailableWidth(),
        .is_nested = tables_.InTable(),
        .first_cell_margin_rule = document_.first_cell_margin_rule && settings_.IndentsTablesToText()};
    tables_.Push(std::make_unique<CTbl>(context, std::move(*scan)));
    parser_.Descend(Bind<&TableReader::OnTableChild>(this), Bind<&TableReader::EndTable>(this));
}

// The cells of a table too deep to keep go on as paragraphs of the cell that holds it.
void TableReader::OnDeepTableChild() {
    // Nothing is pushed for such a table, so the current cell stays the one that receives the
    // text. Elements that lead to cells keep this same handler until a w:tc is reached.
    const Element element = parser_.WordElement();
    if (element == Element::tc) {
        parser_.Descend(Bind<&BodyReader::OnBlockContentChild>(&body_));
    } else if (LeadsToDeepTableCells(element)) {
        parser_.DescendSameHandler();
    } else {
        body_.OnRangeMarker();
    }
}

void TableReader::OnTableChild() {
    // Grid and table properties are only taken from direct children of the table, not from within
    // a wrapper such as w:customXml.
    switch (parser_.WordElement()) {
    case Element::tblGrid: parser_.Descend(Bind<&TableReader::OnTableGridChild>(this)); break;
    case Element::tblPr:
        parser_.Descend(Bind<&TableReader::OnTablePropertiesChild>(this),
                        Bind<&TableReader::OnTablePropertiesEnd>(this));
        break;
    default: OnTableContentChild(); break;
    }
}

void TableReader::OnTableGridChild() {
    if (parser_.WordElement() != Element::gridCol) return;
    if (const auto width = parser_.Attributes().FindWordAttribute(Attribute::w)) {
        // An unreadable width still adds a column, with 0, so that later columns keep their index.
        // Without the attribute no column is added.
        tables_.Current().AddGridColumn(width->ParseTwipsMeasure().value_or(0));
    }
}

void TableReader::OnTablePropertiesChild() {
    switch (parser_.WordElement()) {
    case Element::tblStyle:
        // With a width, then the style, then an alignment, the width is applied first, the style
        // next and the alignment at the end of w:tblPr. Properties after the style thus override
        // it.
        if (const auto id = parser_.Attributes().FindAttribute(Attribute::val)) {
            // The style wins over what stands before it.
            OnTablePropertiesEnd();
            tables_.Current().SetTableStyle(styles_.Find(styles_.FindStyleById(id->Text())));
        }
        break;
    case Element::tblpPr: tables_.Current().MarkFloating(); break;
    default: property_reader_.ReadTableProperty(table_properties_); break;
    }
}

// Also called in the middle of w:tblPr, so it must leave the gathered properties empty, or the
// ones before the style would be applied again after it. The same member later serves w:tblPrEx.
void TableReader::OnTablePropertiesEnd() {
    tables_.Current().ApplyTableProperties(std::exchange(table_properties_, {}));
}

void TableReader::OnTableContentChild() {
    // Wrappers get this handler again, so rows are found at any depth of w:customXml and w:sdt.
    const ElementHandler table_content = Bind<&TableReader::OnTableContentChild>(this);
    switch (parser_.WordElement()) {
    case Element::tr:
        // When the table turns the row down, neither its children nor EndRow are set up, so
        // BeginRow and EndRow stay paired.
        if (tables_.Current().BeginRow(parser_.ElementNumber())) {
            parser_.Descend(Bind<&TableReader::OnRowChild>(this), Bind<&TableReader::EndRow>(this));
        }
        break;
    case Element::customXml: parser_.Descend(table_content); break;
    case Element::sdt: controls_.BeginSdt(SdtLevel::row, table_content); break;
    default: body_.OnRangeMarker(); break;
    }
}

void TableReader::EndTable() {
    // The pop comes first, so that InTable and Current then refer to the table around this one.
    TableModel table = tables_.Pop()->Finish();
    if (tables_.InTable()) {
        tables_.Current().CurrentCell().nested.push_back(std::move(table));
    } else {
        // The width is asked for after the pop, when no table is open any more.
        FinishTable(std::move(table), converter_.ComputeAvailableWidth(), story_.buffer);
    }
}

void TableReader::OnRowChild() {
    switch (parser_.WordElement()) {
    case Element::tblPrEx:
        parser_.Descend(Bind<&TableReader::OnTablePropertyExceptionsChild>(this),
                        Bind<&TableReader::OnTablePropertyExceptionsEnd>(this));
        break;
    case Element::trPr:
        parser_.Descend(Bind<&TableReader::OnTrPrChild>(this), Bind<&TableReader::OnTrPrEnd>(this));
        break;
    default: OnRowContentChild(); break;
    }
}

void TableReader::OnTablePropertyExceptionsChild() {
    property_reader_.ReadTableProperty(table_properties_);
}

void TableReader::OnTablePropertyExceptionsEnd() {
    // Exceptions go through the same reader and member as w:tblPr but by another call, as they
    // hold for the current row only.
    tables_.Current().ApplyRowExceptions(std::exchange(table_properties_, {}));
}

void TableReader::OnTrPrChild() {
    property_reader_.ReadRowProperty(row_properties_);
}

void TableReader::OnTrPrEnd() {
    tables_.Current().ApplyRowProperties(std::exchange(row_properties_, {}));
}

void TableReader::OnRowContentChild() {
    // As with rows, cells may stand in nested wrappers, which all lead back to this handler.
    const ElementHandler row_content = Bind<&TableReader::OnRowContentChild>(this);
    switch (parser_.WordElement()) {
    case Element::tc:
        // The length is passed before any content is read, as it fixes where the cell's text
        // begins.
        tables_.Current().BeginCell(story_.buffer.Length());
        parser_.Descend(Bind<&TableReader::OnCellContentChild>(this), Bind<&TableReader::EndCell>(this));
        break;
    case Element::customXml: parser_.Descend(row_content); break;
    case Element::sdt: controls_.BeginSdt(SdtLevel::cell, row_content); break;
    default: body_.OnRangeMarker(); break;
    }
}

void TableReader::EndRow() {
    tables_.Current().EndRow();
}

void TableReader::OnCellContentChild() {
    // Anything but the properties is block content and goes to the body reader, with this table
    // still the current one.
    if (parser_.WordElement() == Element::tcPr) {
        parser_.Descend(Bind<&TableReader::OnCellPropertiesChild>(this), Bind<&TableReader::OnCellPropertiesEnd>(this));
    } else {
        body_.OnBlockContentChild();
    }
}

void TableReader::OnCellPropertiesChild() {
    property_reader_.ReadCellProperty(cell_properties_);
}

void TableReader::OnCellPropertiesEnd() {
    // Emptied after use, or the next cell would inherit the properties of this one.
    tables_.Current().ApplyCellProperties(cell_properties_);
    cell_properties_ = {};
}

// Settles where the cell's text ends, after adding a missing paragraph or dropping a superfluous
// one. Both change the buffer's length, so the end is read last.
void TableReader::EndCell() {
    CTextBuffer& buffer = story_.buffer;
    CTblCell& cell = tables_.Current().CurrentCell();
    // Positions include both ends: with first at 11 and a length of 10 the cell has no text yet.
    if (buffer.Length() < cell.first) {
        // Only a covered cell may be without text.
        paragraphs_.BeginParagraph(tables_.CellClosingKey());
        paragraphs_.OnParagraphEnd();
    } else if (EndsWithFillerParagraph(cell)) {
        // The range covers the last position alone, which is all that the filler takes up.
        buffer.RemoveParagraphs(RangeSet({{buffer.Length(), buffer.Length()}}));
    }
    cell.last = buffer.Length();
}

// A w:tc has to end with a paragraph; a cell of the host may end with a nested table. The paragraph is more than a
// filler when a drawing is anchored in it.
bool TableReader::EndsWithFillerParagraph(const CTblCell& cell) const {
    if (cell.nested.empty()) return false;
    // Relies on a kept nested table having at least one row, and on its last cell having been
    // closed, which sets the position read here.
    const std::int32_t table_end = cell.nested.back().rows.back().cells.back().last;
    const std::vector<AnchorEntry>& anchors = story_.buffer.Anchors();
    // If the nested table ends at 40, a length of 41 means a lone paragraph mark, while 42 or more
    // means that text follows and must stay. Only the last anchor is looked at, which relies on
    // anchors being in text order; one at 41 keeps the paragraph.
    return story_.buffer.Length() == table_end + 1 && (anchors.empty() || anchors.back().position <= table_end);
}

}  // namespace qn
