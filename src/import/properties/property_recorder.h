#pragma once

#include "import/properties/paragraph_property_reader.h"
#include "import/properties/property_token_list.h"
#include "import/properties/run_property_reader.h"

namespace qn {

class FontTable;
class Parser;

// Records the formatting of styles and list levels. Each call is made at the start of the group's element and
// replaces what the target held; the target must stay in place until the element ends.
class PropertyRecorder {
public:
    PropertyRecorder(Parser& parser, FontTable& fonts)
        : parser_(parser),
          paragraph_reader_(parser),
          run_reader_(parser, fonts),
          table_reader_(parser, PropertyUse::recorded) {}

    // For a w:pPr, w:rPr, w:tblPr, w:trPr or w:tcPr; any other element is skipped.
    void RecordGroup(PropertyTokenList& list);

    void RecordPPr(ParagraphProperties& target);
    void RecordRPr(RunProperties& target);

private:
    void OnParagraphProperty();
    void OnRunProperty();
    void OnTableProperty();
    void OnRowProperty();
    void OnCellProperty();

    Parser& parser_;
    ParagraphPropertyReader<ParagraphProperties> paragraph_reader_;
    RunPropertyReader<RunProperties> run_reader_;
    TablePropertyReader table_reader_;
    PropertyTokenList* list_ = nullptr;
    ParagraphProperties* paragraph_ = nullptr;
    RunProperties* run_ = nullptr;
};

}  // namespace qn
