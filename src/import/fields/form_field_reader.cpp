/*
 * Fills a FormFieldData from the children of w:ffData. ReadInto stores the address of the target
 * and descends; the handler for the children reads the common settings and descends once more for
 * a check box, a drop-down or a text input. These handlers write through that one stored pointer,
 * so a reader serves one field at a time. A setting whose element is absent keeps the value it had
 * before.
 */
#include "import/fields/form_field_reader.h"

#include "base/vocabulary/values.h"
#include "import/parser.h"

namespace qn {

void FormFieldReader::ReadInto(FormFieldData& field) {
    field_ = &field;
    parser_.Descend(Bind<&FormFieldReader::OnFFDataChild>(this));
}

void FormFieldReader::OnFFDataChild() {
    switch (parser_.WordElement()) {
    case Element::name: ReadString(field_->name); break;
    case Element::entryMacro: ReadString(field_->entry_macro); break;
    case Element::exitMacro: ReadString(field_->exit_macro); break;
    case Element::enabled: field_->enabled = parser_.Attributes().ReadOnOffVal(); break;
    case Element::calcOnExit: field_->calculate_on_exit = parser_.Attributes().ReadOnOffVal(); break;
    case Element::helpText: ReadHint(field_->help); break;
    case Element::statusText: ReadHint(field_->status); break;
    case Element::checkBox: parser_.Descend(Bind<&FormFieldReader::OnCheckBoxChild>(this)); break;
    case Element::ddList: parser_.Descend(Bind<&FormFieldReader::OnDdListChild>(this)); break;
    case Element::textInput: parser_.Descend(Bind<&FormFieldReader::OnTextInputChild>(this)); break;
    default: break;
    }
}

void FormFieldReader::OnCheckBoxChild() {
    AttributeIterator& attributes = parser_.Attributes();
    switch (parser_.WordElement()) {
    // A box keeps its state as 1 or 0 in the same two numbers that hold the choice of a drop-down.
    case Element::checked: field_->result = attributes.ReadOnOffVal() ? 1 : 0; break;
    case Element::default_: field_->default_value = attributes.ReadOnOffVal() ? 1 : 0; break;
    case Element::sizeAuto: field_->automatic_size = attributes.ReadOnOffVal(); break;
    case Element::size:
        // The later of w:sizeAuto and w:size decides automatic_size. A w:size without w:val
        // changes nothing, while a value that does not parse counts as 0 and still ends the
        // automatic size.
        if (const auto value = attributes.FindWordAttribute(Attribute::val)) {
            field_->size = value->ParseHpsMeasure().value_or(0);
            field_->automatic_size = false;
        }
        break;
    default: break;
    }
}

void FormFieldReader::OnDdListChild() {
    AttributeIterator& attributes = parser_.Attributes();
    switch (parser_.WordElement()) {
    // A number that cannot be read keeps the earlier default, as it does for the maximum length of
    // a text input.
    case Element::default_: field_->default_value = attributes.ReadIntVal().value_or(field_->default_value); break;
    case Element::result:
        if (const auto selection = attributes.ReadIntVal()) field_->result = *selection;
        break;
    case Element::listEntry:
        if (const auto value = attributes.FindWordAttribute(Attribute::val)) {
            field_->list_entries.emplace_back(value->Text());
        }
        break;
    default: break;
    }
}

void FormFieldReader::OnTextInputChild() {
    AttributeIterator& attributes = parser_.Attributes();
    switch (parser_.WordElement()) {
    case Element::default_: ReadString(field_->default_text); break;
    case Element::format: ReadString(field_->format); break;
    case Element::maxLength: field_->max_length = attributes.ReadIntVal().value_or(field_->max_length); break;
    case Element::type:
        if (const auto value = attributes.FindWordAttribute(Attribute::val)) {
            // An unknown type name becomes regular; a missing w:val leaves the type alone.
            field_->text_type = FindTextInputType(value->Text()).value_or(TextInputType::regular);
        }
        break;
    default: break;
    }
}

// The attributes may come in either order, so both are collected before the hint is written.
// Without w:type the hint is plain text; an unknown type empties the optional and, like an empty
// text, leaves the old hint in place.
void FormFieldReader::ReadHint(FormFieldData::Hint& hint) {
    std::optional<ST_InfoTextType> type = ST_InfoTextType::text;
    std::u16string text;
    for (AttributeIterator& attributes = parser_.Attributes(); attributes.NextAttribute();) {
        switch (attributes.WordAttribute()) {
        case Attribute::type: type = FindValue<ST_InfoTextType>(attributes.Value().Text()); break;
        case Attribute::val: text = attributes.Value().Text(); break;
        default: break;
        }
    }
    if (type && !text.empty()) hint = {std::move(text), type == ST_InfoTextType::autoText};
}

void FormFieldReader::ReadString(std::u16string& text) {
    if (const auto value = parser_.Attributes().FindWordAttribute(Attribute::val)) text = value->Text();
}

}  // namespace qn
