/*
 * Holds the tables that say which elements and attributes of a stored w:sdt are written back, and
 * in what form. They are constant data built from the bottom up: filters check or rewrite a single
 * value, attribute lists pair names with filters, and element rules point to their attributes and
 * children, up to the root that SdtWhitelist hands out. What has no rule is left out. The place of
 * a rule in its list is also the place of its element in the output, so entries must not be
 * reordered for looks.
 */
#include "export/features/content_controls/sdt_whitelist.h"

#include <algorithm>
#include <array>

#include "base/border_style.h"
#include "base/vocabulary/values.h"

namespace qn {
namespace {

using A = Attribute;
using E = Element;
using Value = std::optional<std::u16string_view>;

// For an attribute whose absence, or refusal by its filter, takes the whole element with it.
constexpr auto kRequired = SdtWithoutAttribute::drop;
constexpr auto kRequiredText = SdtWithoutAttribute::writeEmpty;

Value Any(std::u16string_view value) {
    return value;
}

// Refuses an empty value, which then counts as a missing attribute; Any lets it through.
Value Text(std::u16string_view value) {
    return value.empty() ? Value() : value;
}

template <class Enum>
Value OneOf(std::u16string_view value) {
    // The value is passed on in its own spelling once the vocabulary of the enum knows it.
    return FindValue<Enum>(value) ? value : Value();
}

Value LineStyle(std::u16string_view value) {
    // Being a known border is not enough: the style must also be one that IsLineBorderStyle
    // accepts.
    const auto style = FindValue<ST_Border>(value);
    return style && IsLineBorderStyle(*style) ? value : Value();
}

Value Boolean(std::u16string_view value) {
    // The w14 on/off type has no "on" or "off", so these are refused even where ST_OnOff would
    // know them.
    return value == u"on" || value == u"off" ? Value() : OneOf<ST_OnOff>(value);
}

Value OnOff(std::u16string_view value) {
    // Rewrites the two words that Boolean refuses, so w:val="on" comes out as "true". The literals
    // outlive the call, as an answered view must.
    if (value == u"on") return u"true";
    if (value == u"off") return u"false";
    return Boolean(value);
}

// For elements that mean nothing without a value: a w:sz whose val is missing or empty is dropped.
template <SdtAttributeRule::Filter kFilter>
constexpr SdtAttributeRule kVal[] = {{A::val, kFilter, kRequired}};

// For elements that may stand without a val. A w:b without one is complete, as it means that bold
// is on.
template <SdtAttributeRule::Filter kFilter>
constexpr SdtAttributeRule kOptionalVal[] = {{A::val, kFilter}};

// A w:tag without a val is written with an empty one, and an empty val passes unchanged.
constexpr SdtAttributeRule kString[] = {{A::val, Any, kRequiredText}};

constexpr auto& kOnOff = kOptionalVal<OnOff>;

// Takes the rule by value and answers a changed copy, as do the other helpers of this kind, so
// they can be nested inside a constant table.
constexpr SdtElementRule Repeats(SdtElementRule rule) {
    rule.repeats = true;
    return rule;
}

constexpr SdtElementRule NeedsChild(SdtElementRule rule) {
    rule.needs_child = true;
    return rule;
}

// clang-format off

// Run properties.

constexpr SdtAttributeRule kBorder[] = {
    {A::val, LineStyle, kRequired}, {A::color, Text}, {A::frame, OnOff}, {A::shadow, OnOff}, {A::space, Text},
    {A::sz, Text}, {A::themeColor, Text}, {A::themeShade, Text}, {A::themeTint, Text},
};
constexpr SdtAttributeRule kColor[] = {
    {A::val, Text, kRequired}, {A::themeColor, Text}, {A::themeShade, Text}, {A::themeTint, Text},
};
constexpr SdtAttributeRule kEastAsianLayout[] = {
    {A::id, Text}, {A::combine, OnOff}, {A::combineBrackets, OneOf<ST_CombineBrackets>}, {A::vert, OnOff},
    {A::vertCompress, OnOff},
};
constexpr SdtAttributeRule kFitText[] = {{A::val, Text, kRequired}, {A::id, Text}};
constexpr SdtAttributeRule kLanguages[] = {{A::val, Text}, {A::eastAsia, Text}, {A::bidi, Text}};
constexpr SdtAttributeRule kFonts[] = {
    {A::ascii, Text}, {A::cs, Text}, {A::eastAsia, Text}, {A::hAnsi, Text},
    {A::asciiTheme, OneOf<ST_Theme>}, {A::cstheme, OneOf<ST_Theme>}, {A::eastAsiaTheme, OneOf<ST_Theme>},
    {A::hAnsiTheme, OneOf<ST_Theme>},
};
constexpr SdtAttributeRule kShading[] = {
    {A::val, OneOf<ST_Shd>, kRequired}, {A::color, Text}, {A::themeColor, Text}, {A::themeShade, Text},
    {A::themeTint, Text}, {A::fill, Text}, {A::themeFill, Text}, {A::themeFillShade, Text}, {A::themeFillTint, Text},
};
constexpr SdtAttributeRule kUnderline[] = {
    {A::val, OneOf<ST_Underline>}, {A::color, Any}, {A::themeColor, Text}, {A::themeShade, Text}, {A::themeTint, Text},
};
// A change without an id is dropped, while one without an author gets an empty author, and one
// without a date simply has none.
constexpr SdtAttributeRule kRevision[] = {{A::author, Any, kRequiredText}, {A::date, Text}, {A::id, Text, kRequired}};

// In the schema's order, which the writer keeps.
constexpr auto kFormerRunProperties = std::to_array<SdtElementRule>({
    {E::rStyle, kVal<Text>}, {E::rFonts, kFonts},
    {E::b, kOnOff}, {E::bCs, kOnOff}, {E::i, kOnOff}, {E::iCs, kOnOff}, {E::caps, kOnOff}, {E::smallCaps, kOnOff},
    {E::strike, kOnOff}, {E::dstrike, kOnOff}, {E::outline, kOnOff}, {E::shadow, kOnOff}, {E::emboss, kOnOff},
    {E::imprint, kOnOff}, {E::noProof, kOnOff}, {E::snapToGrid, kOnOff}, {E::vanish, kOnOff}, {E::webHidden, kOnOff},
    {E::color, kColor},
    {E::spacing, kVal<Text>}, {E::w, kOptionalVal<Text>}, {E::kern, kVal<Text>}, {E::position, kVal<Text>},
    {E::sz, kVal<Text>}, {E::szCs, kVal<Text>},
    {E::highlight, kVal<OneOf<ST_HighlightColor>>},
    {E::u, kUnderline},
    {E::effect, kVal<OneOf<ST_TextEffect>>},
    {E::bdr, kBorder},
    {E::shd, kShading},
    {E::fitText, kFitText},
    {E::vertAlign, kVal<OneOf<ST_VerticalAlignRun>>},
    {E::rtl, kOnOff}, {E::cs, kOnOff},
    {E::em, kVal<OneOf<ST_Em>>},
    {E::lang, kLanguages},
    {E::eastAsianLayout, kEastAsianLayout},
    {E::specVanish, kOnOff}, {E::oMath, kOnOff},
});
// clang-format on

constexpr SdtElementRule kChangeChildren[] = {{E::rPr, {}, kFormerRunProperties}};

constexpr auto kRunProperties = [] {
    // The former properties plus one entry for the change that holds them. The former list itself
    // has no w:rPrChange, so changes cannot nest.
    std::array<SdtElementRule, kFormerRunProperties.size() + 1> rules{};
    std::ranges::copy(kFormerRunProperties, rules.begin());
    // A change is dropped when it has no w:rPr inside. An empty w:rPr is kept and is enough, since
    // its rule does not need a child.
    rules.back() = NeedsChild({E::rPrChange, kRevision, kChangeChildren});
    return rules;
}();

// The control's own properties.

constexpr SdtElementRule Type(SdtElementRule rule) {
    rule.is_type = true;
    return rule;
}

constexpr SdtElementRule In(Namespace extension, SdtElementRule rule) {
    // Moves both the element and its attributes to the extension, so w14:checked is read and
    // written with w14:val.
    rule.space = rule.attribute_space = extension;
    return rule;
}

// An extension element whose type comes from WordprocessingML has its attributes there.
constexpr SdtElementRule WithWordAttributes(SdtElementRule rule) {
    // Only the element's own namespace changes; its attributes stay in the w namespace by default.
    rule.space = Namespace::w15;
    return rule;
}

// One whose attributes are also found in the extension namespace.
constexpr SdtElementRule BorrowedByW15(SdtElementRule rule) {
    // Such an element may come with w15:val or w:val, and is written with w:val either way.
    rule.attributes_also_in = Namespace::w15;
    return WithWordAttributes(rule);
}

// The package written holds no custom XML data, so a binding that names no store loses nothing by naming an empty one.
constexpr SdtAttributeRule kDataBinding[] = {
    {A::prefixMappings, Any}, {A::storeItemID, Any, kRequiredText}, {A::xpath, Any, kRequired}};
// Unlike in the run's color, an empty val passes here; only a missing one drops the element.
constexpr SdtAttributeRule kControlColor[] = {
    {A::val, Any, kRequired}, {A::themeColor, Any}, {A::themeShade, Any}, {A::themeTint, Any}};
constexpr SdtAttributeRule kList[] = {{A::lastValue, Any}};
constexpr SdtAttributeRule kListItem[] = {{A::displayText, Any}, {A::value, Any}};
constexpr SdtAttributeRule kDate[] = {{A::fullDate, Text}};
constexpr SdtAttributeRule kCheckBoxSymbol[] = {{A::font, Any}, {A::val, Any}};

// Without Repeats only the first entry of a list would be kept.
constexpr SdtElementRule kListChildren[] = {Repeats({E::listItem, kListItem})};
// A w:docPart without a val gets an empty one and is kept, which is enough to hold its
// w:placeholder too.
constexpr SdtElementRule kPlaceholderChildren[] = {{E::docPart, kString}};

constexpr SdtElementRule kDateChildren[] = {
    {E::dateFormat, kString},
    {E::lid, kString},
    {E::storeMappedDataAs, kOptionalVal<OneOf<ST_SdtDateMappingType>>},
    {E::calendar, kOptionalVal<OneOf<ST_CalendarType>>},
};

// Shared by w:docPartObj and w:docPartList.
constexpr SdtElementRule kDocPartChildren[] = {
    {E::docPartGallery, kString},
    {E::docPartCategory, kString},
    {E::docPartUnique, kOnOff},
};

constexpr SdtElementRule kCheckBoxChildren[] = {
    In(Namespace::w14, {E::checked, kOptionalVal<Boolean>}),
    In(Namespace::w14, {E::checkedState, kCheckBoxSymbol}),
    In(Namespace::w14, {E::uncheckedState, kCheckBoxSymbol}),
};

constexpr SdtElementRule kRepeatingSectionChildren[] = {
    BorrowedByW15({E::sectionTitle, kString}),
    BorrowedByW15({E::doNotAllowInsertDeleteSection, kOnOff}),
};

// In the schema's order; the extensions, which it leaves out, stand beside their kin or before the type. A
// WordprocessingML name comes before the extension's with the same local name, which takes one without a namespace.
constexpr SdtElementRule kProperties[] = {
    {E::rPr, {}, kRunProperties},
    {E::alias, kString},
    {E::tag, kString},
    {E::id, kVal<Text>},
    {E::lock, kOptionalVal<OneOf<ST_Lock>>},
    NeedsChild({E::placeholder, {}, kPlaceholderChildren}),
    {E::temporary, kOnOff},
    {E::showingPlcHdr, kOnOff},
    {E::dataBinding, kDataBinding},
    BorrowedByW15({E::dataBinding, kDataBinding}),
    {E::label, kVal<Text>},
    {E::tabIndex, kVal<Text>},
    In(Namespace::w15, {E::appearance, kOptionalVal<OneOf<ST_SdtAppearance>>}),
    WithWordAttributes({E::color, kControlColor}),
    BorrowedByW15({E::webExtensionLinked, kOnOff}),
    BorrowedByW15({E::webExtensionCreated, kOnOff}),

    Type({E::equation}),
    Type({E::comboBox, kList, kListChildren}),
    Type({E::date, kDate, kDateChildren}),
    Type({E::docPartObj, {}, kDocPartChildren}),
    Type({E::docPartList, {}, kDocPartChildren}),
    Type({E::dropDownList, kList, kListChildren}),
    Type({E::picture}),
    Type({E::richText}),
    Type({E::text}),
    Type({E::citation}),
    Type({E::group}),
    Type({E::bibliography}),
    Type(In(Namespace::w14, {E::checkbox, {}, kCheckBoxChildren})),
    Type(In(Namespace::w14, {E::entityPicker})),
    Type(In(Namespace::w15, {E::repeatingSection, {}, kRepeatingSectionChildren})),
    Type(In(Namespace::w15, {E::repeatingSectionItem})),
};

// The one place where w:rPr may stand more than once, in contrast to the w:rPr of w:sdtPr.
constexpr SdtElementRule kEndProperties[] = {Repeats({E::rPr, {}, kRunProperties})};
// There is no rule for w:sdtContent, so content that came with the stored XML is passed over and
// only properties are recorded.
constexpr SdtElementRule kSdtChildren[] = {{E::sdtPr, {}, kProperties}, {E::sdtEndPr, {}, kEndProperties}};
constexpr SdtElementRule kSdt = {E::sdt, {}, kSdtChildren};

}  // namespace

const SdtElementRule& SdtWhitelist() {
    // The tables have static storage, so rule pointers and spans taken from here stay valid for
    // the whole run.
    return kSdt;
}

}  // namespace qn
