#pragma once

#include <string>

#include "hostdoc/records/form_field_data.h"

namespace qn {

class Parser;

// Reads w:ffData, the settings of a text field, check box or drop-down.
class FormFieldReader {
public:
    explicit FormFieldReader(Parser& parser) : parser_(parser) {}

    // The current element is w:ffData. `field` must stay in place until it ends.
    void ReadInto(FormFieldData& field);

private:
    void OnFFDataChild();
    void OnCheckBoxChild();
    void OnDdListChild();
    void OnTextInputChild();
    void ReadHint(FormFieldData::Hint& hint);
    void ReadString(std::u16string& text);

    Parser& parser_;
    FormFieldData* field_ = nullptr;
};

}  // namespace qn
