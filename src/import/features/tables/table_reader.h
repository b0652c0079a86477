#pragma once

#include "import/properties/table_properties.h"

namespace qn {

class BodyReader;
class ContentControlReader;
class CTblNesting;
class FormatLayers;
class ParagraphBuilder;
class ParagraphConverter;
class StyleSheet;
class TableScanner;
class Theme;
struct CTblCell;
struct DocumentProperties;
struct Settings;
struct FormatState;
struct Story;

// Reads w:tbl, its rows and its cells in the content parse of a story. The text of the cells goes into the story like
// any other; the rows and cells follow when the outermost table ends.
class TableReader {
public:
    TableReader(Parser& parser, Story& story, TableScanner& scanner, CTblNesting& tables, BodyReader& body,
                ParagraphBuilder& paragraphs, ContentControlReader& controls, FormatState& formats,
                FormatLayers& layers, const ParagraphConverter& converter, const StyleSheet& styles, const Theme& theme,
                const DocumentProperties& document, const Settings& settings);

    // Start handler of w:tbl.
    void OnTableStart();

private:
    void OnDeepTableChild();
    void OnTableChild();
    void OnTableGridChild();
    void OnTablePropertiesChild();
    void OnTablePropertiesEnd();
    void OnTableContentChild();
    void EndTable();

    void OnRowChild();
    void OnTablePropertyExceptionsChild();
    void OnTablePropertyExceptionsEnd();
    void OnTrPrChild();
    void OnTrPrEnd();
    void OnRowContentChild();
    void EndRow();

    void OnCellContentChild();
    void OnCellPropertiesChild();
    void OnCellPropertiesEnd();
    void EndCell();
    bool EndsWithFillerParagraph(const CTblCell& cell) const;

    Parser& parser_;
    Story& story_;
    TableScanner& scanner_;
    CTblNesting& tables_;
    BodyReader& body_;
    ParagraphBuilder& paragraphs_;
    ContentControlReader& controls_;
    FormatState& formats_;
    FormatLayers& layers_;
    const ParagraphConverter& converter_;
    const StyleSheet& styles_;
    const Theme& theme_;
    const DocumentProperties& document_;
    const Settings& settings_;

    // What the open property element has stated so far.
    TablePropertyReader property_reader_;
    TableProperties table_properties_;
    RowProperties row_properties_;
    CellProperties cell_properties_;
};

}  // namespace qn
