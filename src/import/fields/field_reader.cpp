/*
 * Turns Word's fields, both the fldChar form and the element forms, into the host's fields, or
 * into plain text where the host has no such field. A stack holds the open fields, and its top
 * decides where text goes: into the instruction, into the story, or nowhere. A complex field
 * gathers its instruction until separate or end, while w:fldSimple and w:hyperlink start at their
 * result. The instruction is then parsed once and becomes a generic host field or is evaluated
 * here. A nested field takes its limits from its parent when it is pushed.
 */
#include "import/fields/field_reader.h"

#include <utility>

#include "base/numeric.h"
#include "hostdoc/host_params.h"
#include "import/features/fonts/font_table.h"
#include "import/features/fonts/symbol_writer.h"
#include "import/fields/instruction.h"
#include "import/fields/link_fields.h"
#include "import/fields/page_fields.h"
#include "import/story.h"

namespace qn {
namespace {

// These define a bookmark and show nothing.
bool HasHiddenResult(FieldType type) {
    return type == FieldType::set || type == FieldType::ask;
}

HostFields::WhenEmpty WhenEmptyFor(FieldType type) {
    if (type == FieldType::hyperlink) return HostFields::WhenEmpty::drop;
    // A check box or drop-down never has a result.
    return IsFormField(type) ? HostFields::WhenEmpty::keep : HostFields::WhenEmpty::mark;
}

}  // namespace

FieldReader::FieldReader(Parser& parser, const HostParams& params, Story& story, const FormatState& formats,
                         HostFields& host_fields, LinkFields& links, PageFields& pages, FontTable& fonts,
                         SymbolWriter& symbols)
    : parser_(parser),
      params_(params),
      story_(story),
      formats_(formats),
      host_fields_(host_fields),
      links_(links),
      pages_(pages),
      fonts_(fonts),
      symbols_(symbols),
      form_fields_(parser) {}

// A list in the parameters replaces the default set, so an empty list enables nothing.
void FieldReader::ReadEnabledFieldTypes() {
    if (params_.field_types) {
        for (const std::u16string& name : *params_.field_types)
            enabled_types_.set(ToUnderlying(FieldTypeFromName(name)));
    } else {
        // All but those that the host has in another form.
        enabled_types_.set();
        for (const FieldType type : {FieldType::numPages, FieldType::page, FieldType::symbol, FieldType::includePicture,
                                     FieldType::hyperlink}) {
            enabled_types_.reset(ToUnderlying(type));
        }
    }
    // Must come last: a listed name that is not known sets the bit of unknown, and the default
    // branch sets all bits.
    enabled_types_.reset(ToUnderlying(FieldType::unknown)).reset(ToUnderlying(FieldType::embed));
}

bool FieldReader::IsFieldTypeEnabled(FieldType type) const {
    if (!params_.accepts_fields) return false;
    // Outside headers and footers the page count can be a generic field even when it is not
    // enabled; inside them it needs its bit, or else goes to EvaluateField.
    return enabled_types_[ToUnderlying(type)] ||
           (type == FieldType::numPages && story_.mode != StoryMode::headerFooter);
}

// A separate or end with no field open is ignored, as is a missing or unreadable type, which
// equals none of the three.
void FieldReader::OnFldChar() {
    const auto value = parser_.Attributes().FindWordAttribute(Attribute::fldCharType);
    const auto type = value ? value->ParseEnum<ST_FldCharType>() : std::nullopt;
    if (type == ST_FldCharType::begin) OnFldCharBegin();
    if (type == ST_FldCharType::separate && HasOpenField()) OnFldCharSeparate();
    if (type == ST_FldCharType::end && HasOpenField()) OnFldCharEnd();
}

void FieldReader::OnFldCharBegin() {
    // Pushed before the descent, because OnFldCharChild stores the form data in the top entry.
    PushFieldEntry(FieldEntry::Stage::instruction);
    parser_.Descend(Bind<&FieldReader::OnFldCharChild>(this));
}

void FieldReader::OnFldCharChild() {
    if (parser_.WordElement() != Element::ffData) return;
    stack_.back().form_data = std::make_unique<FormFieldData>();
    form_fields_.ReadInto(*stack_.back().form_data);
}

void FieldReader::OnFldCharSeparate() {
    FieldEntry& field = stack_.back();
    // A second separate, or one inside an element form, changes nothing, so the instruction is not
    // parsed twice.
    if (field.stage != FieldEntry::Stage::instruction) return;
    field.stage = FieldEntry::Stage::result;
    // From here on the position is the start of the result; until now it was the start of the
    // field.
    field.position = story_.buffer.Length();
    ParseFieldInstruction(field);
}

void FieldReader::OnFldCharEnd() {
    FieldEntry& field = stack_.back();
    if (field.is_simple) return;  // it ends with its element
    // A field without a separate has not had its instruction parsed yet. The stage is already
    // ended when that happens, by which EvaluateField can tell that there is no result to carry a
    // link.
    if (std::exchange(field.stage, FieldEntry::Stage::ended) == FieldEntry::Stage::instruction) {
        ParseFieldInstruction(field);
    }
    PopFieldEntry();
}

void FieldReader::OnFldSimple(ElementHandler content) {
    FieldEntry& field = PushFieldEntry(FieldEntry::Stage::result);
    field.is_simple = true;
    if (const auto value = parser_.Attributes().FindWordAttribute(Attribute::instr)) field.instruction = value->Text();
    ParseFieldInstruction(field);
    // The entry must not be used after this call, since fields nested in the content may grow the
    // stack under the reference.
    ReadResult(content);
}

void FieldReader::OnHyperlink(ElementHandler content) {
    FieldEntry& field = PushFieldEntry(FieldEntry::Stage::result);
    field.type = FieldType::hyperlink;
    // The host field that is open, or the generic field around this one, takes the text of the
    // link, so no second one is started inside it. The content is read in either case.
    const bool may_link =
        !field.is_silenced && field.generic != FieldEntry::Generic::enclosed && !host_fields_.IsOpen();
    if (const auto link = may_link ? links_.ReadHyperlink(parser_.Attributes()) : std::nullopt) {
        if (MayBecomeGeneric(field)) {
            ConvertFieldInstruction(field, link->AsArguments());
        } else {
            // Marks this as no generic field, so that PushFieldEntry does not treat the fields
            // inside as enclosed by one.
            field.generic = FieldEntry::Generic::no;
            field.owns_host_field = links_.StartHyperlink(*link);
        }
    }
    ReadResult(content);
}

void FieldReader::ReadResult(ElementHandler content) {
    // A result to be dropped gets an empty content handler, but the end handler is still bound, so
    // the entry is popped with its element.
    parser_.Descend(stack_.back().drops_result ? ElementHandler() : content, Bind<&FieldReader::PopFieldEntry>(this));
}

void FieldReader::SelectTextHandler(TextHandler run_text) {
    // Instruction text is gathered even for a silenced field, which never parses it. When neither
    // branch applies, no handler is set and the text goes nowhere.
    if (HasOpenField() && stack_.back().stage == FieldEntry::Stage::instruction) {
        parser_.ReadText(Bind<&FieldReader::AppendInstrText>(this));
    } else if (CanOutputText()) {
        parser_.ReadText(run_text);
    }
}

// Needs an open field. The marker of a page field is put in before its result is read, so the
// first output of the result gives it its format. That has to happen before the return, since the
// result of such a field is itself dropped.
bool FieldReader::CanOutputResult() {
    FieldEntry& field = stack_.back();
    if (field.stage == FieldEntry::Stage::instruction) return false;
    if (std::exchange(field.marker_awaits_format, false)) host_fields_.ReformatLastMarker();
    return !field.drops_result;
}

void FieldReader::BeginStory() {
    host_fields_.BeginStory();
}

void FieldReader::ForgetOpenFields() {
    // The entries go without EndFieldRun, so the host field that one of them may own has to be
    // closed separately.
    stack_.clear();
    host_fields_.Close();
}

FieldReader::FieldEntry& FieldReader::PushFieldEntry(FieldEntry::Stage stage) {
    FieldEntry field;
    field.stage = stage;
    field.position = story_.buffer.Length();
    const FieldEntry* parent = HasOpenField() ? &stack_.back() : nullptr;
    // A field inside an instruction or a dropped result shows nothing. Being silenced also keeps
    // ParseFieldInstruction from running on it, which would set drops_result anew and could let
    // the result through.
    if (parent != nullptr && (parent->drops_result || parent->stage == FieldEntry::Stage::instruction)) {
        field.is_silenced = field.drops_result = true;
    } else if (parent != nullptr && parent->generic != FieldEntry::Generic::no) {
        // A parent past its instruction that is not marked no is a candidate for a generic field
        // or lies within one, and a field inside it may not become generic too. It is still
        // evaluated, so a symbol in it is inserted.
        field.generic = FieldEntry::Generic::enclosed;
    } else if (params_.accepts_fields && !host_fields_.IsOpen()) {
        field.generic = FieldEntry::Generic::allowed;
    }
    // The reference holds until the next push or pop.
    return stack_.emplace_back(std::move(field));
}

void FieldReader::PopFieldEntry() {
    // The stack can already be empty when an element ends, as after ForgetOpenFields.
    if (!HasOpenField()) return;
    // Only the entry that opened the host field ends it. This comes before the pop, as it needs
    // the entry's type.
    if (stack_.back().owns_host_field) host_fields_.EndFieldRun(WhenEmptyFor(stack_.back().type));
    stack_.pop_back();
}

void FieldReader::ParseFieldInstruction(FieldEntry& field) {
    if (field.is_silenced) return;
    const auto [keyword, given_arguments] = SplitInstruction(field.instruction);
    std::u16string arguments(given_arguments);
    field.type = FieldTypeFromName(keyword);
    // The keywords of content controls are the filter's own: no document may pass its text off as their XML.
    if (IsContentControl(field.type)) field.type = FieldType::unknown;
    if (field.type == FieldType::unknown && !keyword.empty() && params_.accepts_fields) {
        // A bookmark name alone is short for REF.
        field.type = FieldType::ref;
        // The keyword was the bookmark's name, so it goes back in front: Intro \h is read as a REF
        // whose arguments start with Intro. Where the host accepts no fields, the type stays
        // unknown and the result is read as plain text.
        arguments = std::u16string(keyword) + u' ' + arguments;
    }

    // Must come before EvaluateField, which sets this to true for fields that it replaces by a
    // marker or symbol.
    field.drops_result = HasHiddenResult(field.type);
    if (MayBecomeGeneric(field)) {
        ConvertFieldInstruction(field, arguments);
    } else {
        // Withdraws the permission that was not used, so that a field in the result can still
        // become generic.
        if (field.generic == FieldEntry::Generic::allowed) field.generic = FieldEntry::Generic::no;
        EvaluateField(field, arguments);
    }
}

bool FieldReader::MayBecomeGeneric(const FieldEntry& field) const {
    return field.generic == FieldEntry::Generic::allowed && !host_fields_.IsOpen() && IsFieldTypeEnabled(field.type);
}

void FieldReader::ConvertFieldInstruction(FieldEntry& field, std::u16string_view arguments) {
    if (!IsFormField(field.type)) {
        field.owns_host_field = host_fields_.OpenGeneric(field.type, TokenizeArguments(arguments));
        return;
    }
    // A form field without w:ffData is built from the initial values of FormFieldData.
    if (!field.form_data) field.form_data = std::make_unique<FormFieldData>();
    // A package repeats the name of a form field as a bookmark.
    story_.buffer.RemoveBagEntryByName(field.form_data->name);
    field.owns_host_field = host_fields_.OpenGeneric(field.type, BuildFormFieldText(field.type, *field.form_data));
}

// For a field that the host does not take as such.
void FieldReader::EvaluateField(FieldEntry& field, std::u16string_view arguments) {
    switch (field.type) {
    case FieldType::page:
        // The host's marker takes the place of the page number that was stored as the result.
        field.drops_result = true;
        field.marker_awaits_format = pages_.StartPageField(arguments);
        break;
    case FieldType::numPages:
        field.drops_result = true;
        field.marker_awaits_format = pages_.StartNumPagesField(arguments);
        break;
    case FieldType::symbol: InsertSymbol(field, arguments); break;
    case FieldType::hyperlink:
        // The stage is result only when a separate was read or the field is a w:fldSimple. Without
        // a result there is no text to link.
        if (params_.accepts_hyperlink_fields && field.stage == FieldEntry::Stage::result && !host_fields_.IsOpen()) {
            field.owns_host_field = links_.StartHyperlinkField(arguments);
        }
        break;
    default: break;
    }
}

void FieldReader::InsertSymbol(FieldEntry& field, std::u16string_view arguments) {
    const auto symbol = ParseSymbolInstruction(arguments);
    // For a field without a separate the position is still its start, so anything put into the
    // story since then keeps the symbol out. On this return drops_result stays unset, and a stored
    // result is shown instead.
    if (!symbol || story_.buffer.Length() != field.position) return;
    // Font 0 stands for an instruction that names no font.
    const std::uint32_t font = symbol->font.empty() ? 0 : fonts_.FindOrAddSymbolFont(symbol->font);
    symbols_.InsertSymbolChar(symbol->character, font, symbol->size);
    field.drops_result = true;  // which is the same character again
}

}  // namespace qn
