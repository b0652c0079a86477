/*
 * Builds the w:ffData that describes a form field: first the settings common to the three kinds,
 * then one child element chosen by the field type. Values that equal the format's default or are
 * not set are mostly left out.
 */
#include "export/fields/form_field_writer.h"

#include "base/vocabulary/values.h"

namespace qn {
namespace {

void AddFlag(CXmlNode parent, Element name, bool on) {
    const CXmlNode flag = parent.AddChild(name);
    // An on/off element without w:val means true, so only false needs the attribute.
    if (!on) flag.SetAttr(Attribute::val, 0);
}

void AddStringIfAny(CXmlNode parent, Element name, std::u16string_view text) {
    if (!text.empty()) parent.AddVal(name, text);
}

void AddHint(CXmlNode parent, Element name, const FormFieldData::Hint& hint) {
    if (hint.text.empty()) return;
    parent.AddChild(name)
        .SetAttr(Attribute::type, hint.names_auto_text ? ST_InfoTextType::autoText : ST_InfoTextType::text)
        .SetAttr(Attribute::val, hint.text);
}

void WriteTextInput(CXmlNode input, const FormFieldData& field) {
    // The order of these children is fixed by the schema: type, default, maxLength, format. A
    // regular text is the default type, and a length of 0 stands for no limit, so neither is
    // written.
    if (field.text_type != TextInputType::regular) input.AddVal(Element::type, WordOf(field.text_type));
    AddStringIfAny(input, Element::default_, field.default_text);
    if (field.max_length != 0) input.AddVal(Element::maxLength, field.max_length);
    AddStringIfAny(input, Element::format, field.format);
}

void WriteCheckBox(CXmlNode box, const FormFieldData& field) {
    // The schema allows either an automatic or an explicit size, not both.
    if (field.automatic_size) {
        box.AddChild(Element::sizeAuto);
    } else {
        box.AddVal(Element::size, field.size);
    }
    box.AddVal(Element::default_, field.default_value);
    // Without a result w:checked is left out and the default decides; any result but 0 counts as
    // checked.
    if (field.result != FormFieldData::kNoResult) AddFlag(box, Element::checked, field.result != 0);
}

void WriteDropDown(CXmlNode list, const FormFieldData& field) {
    // A result of 0 is a real choice, the first entry, so it is written; only kNoResult leaves it
    // out. The default may be dropped at 0. Both must precede the entries.
    if (field.result != FormFieldData::kNoResult) list.AddVal(Element::result, field.result);
    if (field.default_value != 0) list.AddVal(Element::default_, field.default_value);
    for (const std::u16string& entry : field.list_entries) list.AddVal(Element::listEntry, entry);
}

}  // namespace

void WriteFormFieldData(CXmlNode begin, FieldType type, const FormFieldData& field) {
    const CXmlNode data = begin.AddChild(Element::ffData);
    data.AddVal(Element::name, field.name);
    AddFlag(data, Element::enabled, field.enabled);
    AddFlag(data, Element::calcOnExit, field.calculate_on_exit);
    AddStringIfAny(data, Element::entryMacro, field.entry_macro);
    AddStringIfAny(data, Element::exitMacro, field.exit_macro);
    AddHint(data, Element::helpText, field.help);
    AddHint(data, Element::statusText, field.status);
    // A type other than these three gets only the common settings.
    if (type == FieldType::formText) WriteTextInput(data.AddChild(Element::textInput), field);
    if (type == FieldType::formCheckBox) WriteCheckBox(data.AddChild(Element::checkBox), field);
    if (type == FieldType::formDropDown) WriteDropDown(data.AddChild(Element::ddList), field);
}

}  // namespace qn
