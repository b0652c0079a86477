/*
 * Reads the styles part into the StyleSheet and has it resolved at the end. The document defaults
 * are collected in FormatState and stored when their element ends. Each style starts as a copy of
 * these defaults; its own properties are merely recorded as tokens, because its base may come
 * later in the part. The handlers pass the current style and band on through style_ and band_,
 * which are set before going down to the children.
 */
#include "import/features/styles/styles_reader.h"

#include <string>
#include <utility>

#include "base/vocabulary/builtin_styles.h"
#include "base/zip/part.h"
#include "import/features/styles/style_sheet.h"
#include "import/features/theme/theme.h"
#include "import/package_index.h"
#include "import/parser.h"
#include "import/properties/format_reader.h"
#include "import/properties/format_state.h"
#include "import/properties/property_recorder.h"

namespace qn {
namespace {

// Without the attribute the target keeps what it had.
void ReadTextVal(AttributeIterator& attributes, std::u16string& target) {
    if (const auto value = attributes.FindWordAttribute(Attribute::val)) target = value->Text();
}

// A style that names itself, or an empty id, is left without a base. This relies on the style's id
// being known, which OnStyleStart sees to before any child is read.
void SetBasedOn(AttributeIterator& attributes, StyleRecord& style) {
    const auto value = attributes.FindWordAttribute(Attribute::val);
    if (value && !value->Text().empty() && value->Text() != style.id) style.based_on_id = value->Text();
}

}  // namespace

void StylesReader::ReadStylesPart(const PackageIndex& package) {
    const Part* part = package.FindPart(WellKnownPart::styles);
    // The sheet then stays empty, which TransferStyles checks for.
    if (part == nullptr) return;
    // A damaged part fails the import as any other does: skipping it would lose every style without a word.
    const Bytes xml = InflateXmlPart(*part);

    formats_.style_mode = true;
    parser_.Parse(ImportPhase::part, xml, Bind<&StylesReader::OnStylesRoot>(this));
    formats_.style_mode = false;
    // Throws away the formats that the defaults left behind, so the text does not begin with them.
    // The stored defaults are passed on below.
    formats_.ResetToDefaults();
    // Resolve would add a default paragraph style even to an empty sheet, and the sheet would no
    // longer count as empty.
    if (!styles_.Empty()) styles_.Resolve(formats_.default_paragraph, formats_.default_run);
}

void StylesReader::OnStylesRoot() {
    if (parser_.WordElement() == Element::styles) parser_.Descend(Bind<&StylesReader::OnStylesChild>(this));
}

// A style copies the defaults as they stand when it starts, so docDefaults affects just the styles
// that come after it.
void StylesReader::OnStylesChild() {
    switch (parser_.WordElement()) {
    case Element::docDefaults: parser_.Descend(Bind<&StylesReader::OnDocDefaultsChild>(this)); break;
    case Element::style: OnStyleStart(); break;
    default: break;
    }
}

void StylesReader::OnDocDefaultsChild() {
    switch (parser_.WordElement()) {
    case Element::pPrDefault:
        BeginDefaults();
        parser_.Descend(Bind<&StylesReader::OnPPrDefaultChild>(this), Bind<&StylesReader::EndPPrDefault>(this));
        break;
    case Element::rPrDefault:
        BeginDefaults();
        parser_.Descend(Bind<&StylesReader::OnRPrDefaultChild>(this), Bind<&StylesReader::EndRPrDefault>(this));
        break;
    default: break;
    }
}

// Clears what the other group of defaults may have left. The run starts from the present defaults,
// so what w:rPrDefault does not mention is kept, while the paragraph starts blank.
void StylesReader::BeginDefaults() {
    formats_.paragraph = {};
    formats_.run = formats_.default_run;
}

void StylesReader::OnPPrDefaultChild() {
    if (parser_.WordElement() != Element::pPr) return;
    parser_.Descend(Bind<&FormatReader::OnParagraphPropertiesChild>(&format_reader_));
}

void StylesReader::OnRPrDefaultChild() {
    if (parser_.WordElement() != Element::rPr) return;
    parser_.Descend(Bind<&FormatReader::OnRunPropertiesChild>(&format_reader_));
}

// Called when the element closes, after its properties have been gathered in the paragraph format.
void StylesReader::EndPPrDefault() {
    formats_.default_paragraph = formats_.paragraph;
}

void StylesReader::EndRPrDefault() {
    // Replaces each font reference by one that holds just the resolved index, so styles copying
    // these defaults need not ask the theme again.
    for (FontRef& font : formats_.run.fonts) font = {.index = theme_.ResolveFont(font)};
    formats_.default_run = formats_.run;
}

void StylesReader::OnStyleStart() {
    StyleRecord style{.para_format = formats_.default_paragraph, .char_format = formats_.default_run};
    bool is_custom = false;
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        // A value that cannot be read counts as on; without the attribute the style is not custom.
        case Attribute::customStyle: is_custom = attributes.Value().ParseOnOff().value_or(true); break;
        case Attribute::default_: style.is_default = attributes.Value().ParseOnOff().value_or(true); break;
        case Attribute::styleId: style.id = attributes.Value().Text(); break;
        // An unknown type gives nothing, whereas a missing attribute leaves the type at paragraph.
        case Attribute::type: style.type = attributes.Value().ParseEnum<ST_StyleType>(); break;
        default: break;
        }
    }
    // Waits for the end of the loop, since customStyle may follow styleId. A custom style gets no
    // built-in number, even if its id is that of a built-in one.
    if (!is_custom) style.builtin_number = BuiltinStyleNumber(style.id);
    // The id must be set by now, as AddStyle files the record under it. The pointer stays good
    // while more styles are added, so the children can fill in the record.
    style_ = &styles_.AddStyle(std::move(style));
    parser_.Descend(Bind<&StylesReader::OnStyleChild>(this));
}

void StylesReader::OnStyleChild() {
    switch (parser_.WordElement()) {
    case Element::name: ReadTextVal(parser_.Attributes(), style_->name); break;
    case Element::next: ReadTextVal(parser_.Attributes(), style_->next_id); break;
    case Element::basedOn: SetBasedOn(parser_.Attributes(), *style_); break;
    case Element::tblStylePr: OnTblStylePrStart(); break;
    // Whatever is not handled above goes to the recorder, which adds it to the style's own
    // properties.
    default: recorder_.RecordGroup(style_->properties); break;
    }
}

void StylesReader::OnTblStylePrStart() {
    const auto type = parser_.Attributes().FindWordAttribute(Attribute::type);
    const auto band = type ? type->ParseEnum<TableBand>() : std::nullopt;
    // For a missing or unknown band the children are not visited, so its properties do not end up
    // in the style itself.
    if (!band) return;
    // Creates the band on first use. If the same band comes twice, both are recorded into one
    // list.
    band_ = &style_->bands[*band];
    parser_.Descend(Bind<&StylesReader::OnTblStylePrChild>(this));
}

void StylesReader::OnTblStylePrChild() {
    recorder_.RecordGroup(*band_);
}

}  // namespace qn
