/*
 * Declares the handlers for property elements, which share one set of formats with the layers and
 * the story and delegate plain properties to the two readers held here.
 */
#pragma once

#include "import/properties/paragraph_property_reader.h"
#include "import/properties/run_property_reader.h"

namespace qn {

class CTblNesting;
class FontTable;
class FormatLayers;
class Sections;
class StyleSheet;
struct FormatState;
struct Story;

// Reads w:pPr and w:rPr straight into the current formats.
class FormatReader {
public:
    FormatReader(Parser& parser, Story& story, FormatState& formats, FormatLayers& layers, FontTable& fonts,
                 const StyleSheet& styles, const Sections& sections, const CTblNesting& tables);

    void OnRunPropertiesChild();
    void OnParagraphPropertiesChild();

private:
    void ReadRunStyle();
    void ReadParagraphStyle();
    void OnMarkPropertiesEnd();

    // The references are not owned: what they refer to must outlive this object, which itself must
    // stay in place while the parser holds handlers bound to it.
    Parser& parser_;
    Story& story_;
    FormatState& formats_;
    FormatLayers& layers_;
    const StyleSheet& styles_;
    const Sections& sections_;
    const CTblNesting& tables_;
    ParagraphPropertyReader<CParaFormat> paragraph_reader_;
    RunPropertyReader<CCharFormat> run_reader_;
};

}  // namespace qn
