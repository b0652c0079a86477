/*
 * Writes the settings of a form field as a text of NUL-ended items and reads such a text back.
 * Building puts the settings common to all types first and then those of the one type. Parsing
 * starts from the defaults of FormFieldData, splits the text at the NULs, reads each item property
 * by property and applies each one by its name. Building leaves out many settings that equal their
 * default, so the two directions rely on the same defaults.
 */
#include "hostdoc/records/form_field_data.h"

#include <algorithm>
#include <array>

#include "base/numeric.h"
#include "base/text.h"
#include "base/text_cursor.h"

namespace qn {
namespace {

using Text = std::u16string_view;

// In the order of TextInputType, because FindTextInputType and WordOf convert between place and
// value by a cast.
constexpr auto kTextInputWords =
    std::to_array<Text>({u"regular", u"number", u"date", u"currentDate", u"currentTime", u"calculated"});

constexpr Text kAutoText = u"autotext";

// Makes the items of a form-field text.
class ItemWriter {
public:
    // With a type, an item reads w:helpText w:type="autotext" w:val="x" and then the NUL at which
    // ParseFormFieldText splits.
    void String(Text name, Text value, Text type = {}) {
        text_.append(u"w:").append(name);
        if (!type.empty()) Attribute(u"type", type);
        Attribute(u"val", value);
        text_ += u'\0';
    }

    void StringIfAny(Text name, Text value) {
        if (!value.empty()) String(name, value);
    }

    void Hint(Text name, const FormFieldData::Hint& hint) {
        if (!hint.text.empty()) String(name, hint.text, hint.names_auto_text ? kAutoText : Text());
    }

    void Flag(Text name, bool value) { String(name, value ? u"true" : u"false"); }
    void Number(Text name, std::int32_t value) { String(name, FormatInt(value)); }

    // Moves the text out, so this is the last call on a writer.
    std::u16string Finish() { return std::move(text_); }

private:
    // A quotation mark would end the value early and an ampersand would look like the start of a
    // reference, so these two are replaced: R&D is written as R&amp;D. DecodeReferences is the
    // counterpart.
    void Attribute(Text name, Text value) {
        text_.append(u" w:").append(name).append(u"=\"");
        for (const char16_t unit : value) {
            switch (unit) {
            case u'"': text_ += u"&quot;"; break;
            case u'&': text_ += u"&amp;"; break;
            default: text_ += unit; break;
            }
        }
        text_ += u'"';
    }

    std::u16string text_;
};

void WriteTextInput(ItemWriter& items, const FormFieldData& field) {
    items.StringIfAny(u"default", field.default_text);
    items.StringIfAny(u"format", field.format);
    if (field.max_length != 0) items.Number(u"maxLength", field.max_length);
    items.String(u"type", WordOf(field.text_type));
}

void WriteCheckBox(ItemWriter& items, const FormFieldData& field) {
    if (field.default_value != 0) items.Flag(u"default", true);
    // An absent item means that there is no result, which is different from a result of 0, written
    // as false.
    if (field.result != FormFieldData::kNoResult) items.Flag(u"checked", field.result != 0);
    if (field.size != 0) items.Number(u"size", field.size);
    // Must come after the size: reading a size turns automatic sizing off, and this item then
    // restores the real setting.
    items.Flag(u"sizeAuto", field.automatic_size);
}

// The entries keep their order, since the default and the result are indexes into them.
void WriteDropDown(ItemWriter& items, const FormFieldData& field) {
    for (const std::u16string& entry : field.list_entries) items.String(u"listEntry", entry);
    if (field.default_value != 0) items.Number(u"default", field.default_value);
    if (field.result != FormFieldData::kNoResult) items.Number(u"result", field.result);
}

// One setting as the text gives it.
struct Property {
    Text name;
    // Empty when the property stands without a value, which Flag reads as true; a value that is
    // present but blank is no valid flag.
    std::optional<std::u16string> value;
    std::u16string type;

    std::u16string String() const { return value.value_or(u""); }
    FormFieldData::Hint Hint() const { return {String(), type == kAutoText}; }

    std::optional<bool> Flag() const {
        if (!value || value == u"1" || value == u"on" || value == u"true") return true;
        if (value == u"0" || value == u"off" || value == u"false") return false;
        return std::nullopt;
    }

    std::optional<std::int32_t> Number() const {
        // The NUL stands for a missing or blank value and fails the test below, so the value is
        // dereferenced only where there is one.
        const char16_t first = value && !value->empty() ? value->front() : u'\0';
        if (first != u'+' && first != u'-' && !IsAsciiDigit(first)) return std::nullopt;
        const std::int32_t number = ParseIntSaturating(*value);
        // Negative numbers count as not given, so "-5" leaves the setting unchanged.
        if (number < 0) return std::nullopt;
        return number;
    }
};

std::u16string DecodeReferences(Text value) {
    std::u16string decoded;
    TextCursor text(value);
    while (!text.AtEnd()) {
        char16_t unit = text.Take(1)[0];
        if (unit == u'&') {
            // The reference is read on a copy of the cursor. Only a name that ends in a semicolon
            // and has a character code moves the real one; otherwise the ampersand is kept and the
            // text after it is read as usual, as in R&D.
            TextCursor reference = text;
            const Text name = reference.TakeWhile([](char16_t next) { return next != u';' && next != u'&'; });
            if (const char16_t code = reference.Skip(u";") ? EntityCharCode(name) : u'\0') {
                unit = code;
                text = reference;
            }
        }
        decoded += unit;
    }
    return decoded;
}

bool SkipPrefix(TextCursor& text) {
    return text.Skip(u"w:") || text.Skip(u"W:");
}

// Only its equals sign tells the attribute w:type from the next property of that name.
void ReadAttributes(TextCursor& item, Property& property) {
    for (;;) {
        // The copy is stored back only after a complete attribute. In w:maxLength w:val="5" w:type
        // w:val="number", the w:type has no equals sign, so the item still stands before it and
        // the caller reads it as the next property.
        TextCursor attribute = item;
        attribute.SkipBlanks();
        if (!SkipPrefix(attribute)) return;
        const Text name = attribute.TakeWhile(IsAsciiLetter);
        attribute.SkipBlanks();
        if ((name != u"val" && name != u"type") || !attribute.Skip(u"=")) return;
        attribute.SkipBlanks();
        // A value that is missing or in single quotation marks drops the rest of the item;
        // attributes read before it still count.
        if (attribute.AtEnd() || attribute.Peek() == u'\'') {
            item = TextCursor({});
            return;
        }
        // Whatever character follows the equals sign is taken as the delimiter.
        const char16_t delimiter = attribute.Take(1)[0];
        (name == u"val" ? property.value.emplace() : property.type) =
            DecodeReferences(attribute.TakeDelimited(delimiter));
        item = attribute;
    }
}

// `w:name w:val="x"`, or in the manner of a switch `\name x`. The name is empty where neither stands.
Property ReadProperty(TextCursor& item) {
    const bool has_attributes = SkipPrefix(item);
    // The backslash is optional: both \maxLength 20 and maxLength 20 give the name maxLength and
    // the value 20.
    if (!has_attributes) item.Skip(u"\\");
    Property property;
    property.name = item.TakeWhile(IsAsciiLetter);
    if (has_attributes) {
        ReadAttributes(item, property);
    } else {
        item.SkipBlanks();
        if (!item.AtEnd()) property.value = item.TakeArgument();
    }
    return property;
}

// Leaves the target alone where the value could not be read. A flag put into an integer setting
// becomes 0 or 1.
template <class Target, class Value>
void SetIfGiven(Target& target, const std::optional<Value>& value) {
    if (value) target = *value;
}

// When a property is repeated, the last readable one wins.
void ApplyToAnyField(const Property& property, FormFieldData& field) {
    if (property.name == u"name") field.name = property.String();
    if (property.name == u"enabled") SetIfGiven(field.enabled, property.Flag());
    if (property.name == u"calcOnExit") SetIfGiven(field.calculate_on_exit, property.Flag());
    if (property.name == u"entryMacro") field.entry_macro = property.String();
    if (property.name == u"exitMacro") field.exit_macro = property.String();
    if (property.name == u"helpText") field.help = property.Hint();
    if (property.name == u"statusText") field.status = property.Hint();
}

// The name "default" means a text here, a flag for a check box and an index for a drop-down, so
// each type has its own function.
void ApplyToTextInput(const Property& property, FormFieldData& field) {
    if (property.name == u"default") field.default_text = property.String();
    if (property.name == u"format") field.format = property.String();
    if (property.name == u"maxLength") SetIfGiven(field.max_length, property.Number());
    if (property.name == u"type") SetIfGiven(field.text_type, FindTextInputType(property.String()));
}

void ApplyToCheckBox(const Property& property, FormFieldData& field) {
    if (property.name == u"default") SetIfGiven(field.default_value, property.Flag());
    if (property.name == u"checked") SetIfGiven(field.result, property.Flag());
    if (property.name == u"sizeAuto") SetIfGiven(field.automatic_size, property.Flag());
    // An explicit size, even 0, ends automatic sizing, unless a sizeAuto that comes later turns it
    // on again.
    if (const auto size = property.Number(); size && property.name == u"size") {
        field.size = *size;
        field.automatic_size = false;
    }
}

void ApplyToDropDown(const Property& property, FormFieldData& field) {
    if (property.name == u"listEntry") field.list_entries.push_back(property.String());
    if (const auto index = property.Number()) {
        // An index of 25 or more selects nothing. As a default, 30 becomes 0, the first entry; as
        // a result it becomes 25, which is kNoResult.
        if (property.name == u"default") field.default_value = *index < FormFieldData::kNoResult ? *index : 0;
        if (property.name == u"result") field.result = std::min(*index, FormFieldData::kNoResult);
    }
}

}  // namespace

std::optional<TextInputType> FindTextInputType(Text word) {
    // The match is exact, case included; an unknown word leaves the field's type as it was.
    const auto found = std::ranges::find(kTextInputWords, word);
    if (found == kTextInputWords.end()) return std::nullopt;
    return static_cast<TextInputType>(found - kTextInputWords.begin());
}

Text WordOf(TextInputType type) {
    return kTextInputWords[ToUnderlying(type)];
}

std::u16string BuildFormFieldText(FieldType type, const FormFieldData& field) {
    ItemWriter items;
    items.StringIfAny(u"name", field.name);
    items.Flag(u"enabled", field.enabled);
    items.Flag(u"calcOnExit", field.calculate_on_exit);
    items.StringIfAny(u"entryMacro", field.entry_macro);
    items.StringIfAny(u"exitMacro", field.exit_macro);
    items.Hint(u"helpText", field.help);
    items.Hint(u"statusText", field.status);
    if (type == FieldType::formText) WriteTextInput(items, field);
    if (type == FieldType::formCheckBox) WriteCheckBox(items, field);
    if (type == FieldType::formDropDown) WriteDropDown(items, field);
    return items.Finish();
}

FormFieldData ParseFormFieldText(FieldType type, Text text) {
    FormFieldData field;
    // A NUL where an item would start, and so an empty item, ends the list.
    for (TextCursor items(text); items.Peek() != u'\0';) {
        TextCursor item(items.TakeDelimited(u'\0'));
        // An item can hold several properties, so it is read until nothing but blanks is left.
        for (item.SkipBlanks(); !item.AtEnd(); item.SkipBlanks()) {
            const Property property = ReadProperty(item);
            // Without a name there is no telling where the next property starts, so reading stops
            // for good and the settings applied so far are returned.
            if (property.name.empty()) return field;
            ApplyToAnyField(property, field);
            if (type == FieldType::formText) ApplyToTextInput(property, field);
            if (type == FieldType::formCheckBox) ApplyToCheckBox(property, field);
            if (type == FieldType::formDropDown) ApplyToDropDown(property, field);
        }
    }
    return field;
}

}  // namespace qn
