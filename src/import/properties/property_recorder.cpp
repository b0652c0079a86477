/*
 * Empties the target of a formatting group, then has the parser send each child to the reader for
 * that group. The member pointers carry the target from the call to the handlers, which run as the
 * children start.
 */
#include "import/properties/property_recorder.h"

namespace qn {

void PropertyRecorder::RecordGroup(PropertyTokenList& list) {
    list_ = &list;
    switch (parser_.WordElement()) {
    case Element::pPr: RecordPPr(list.paragraph); break;
    case Element::rPr: RecordRPr(list.run); break;
    case Element::tblPr:
        // Only the group that is starting is emptied, so the groups of one list can come one after
        // another without losing each other.
        list.table = {};
        parser_.Descend(Bind<&PropertyRecorder::OnTableProperty>(this));
        break;
    case Element::trPr:
        list.row = {};
        parser_.Descend(Bind<&PropertyRecorder::OnRowProperty>(this));
        break;
    case Element::tcPr:
        list.cell = {};
        parser_.Descend(Bind<&PropertyRecorder::OnCellProperty>(this));
        break;
    default: break;
    }
}

// Works without a list, so OnParagraphProperty goes through a pointer of its own.
void PropertyRecorder::RecordPPr(ParagraphProperties& target) {
    target = {};
    paragraph_ = &target;
    parser_.Descend(Bind<&PropertyRecorder::OnParagraphProperty>(this));
}

void PropertyRecorder::RecordRPr(RunProperties& target) {
    target = {};
    run_ = &target;
    parser_.Descend(Bind<&PropertyRecorder::OnRunProperty>(this));
}

void PropertyRecorder::OnParagraphProperty() {
    paragraph_reader_.Read(*paragraph_);
}

void PropertyRecorder::OnRunProperty() {
    run_reader_.Read(*run_);
}

void PropertyRecorder::OnTableProperty() {
    table_reader_.ReadTableProperty(list_->table);
}

void PropertyRecorder::OnRowProperty() {
    table_reader_.ReadRowProperty(list_->row);
}

void PropertyRecorder::OnCellProperty() {
    table_reader_.ReadCellProperty(list_->cell);
}

}  // namespace qn
