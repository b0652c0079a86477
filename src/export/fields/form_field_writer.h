#pragma once

#include "base/xml/node.h"
#include "hostdoc/records/form_field_data.h"

namespace qn {

// Adds the w:ffData of a text field, check box or drop-down to the w:fldChar that begins it.
void WriteFormFieldData(CXmlNode begin, FieldType type, const FormFieldData& field);

}  // namespace qn
