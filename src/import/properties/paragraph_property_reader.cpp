/*
 * Reads one paragraph property at a time into a target, either the paragraph format in force or
 * the recorded properties of a w:pPr. Read picks the method by the parser's current element, and
 * kDirect marks the places where a paragraph's own properties are treated differently from
 * recorded ones. The handlers for nested elements take no arguments, so target_ carries the target
 * to them: it must be set before each descent, and the target must live until those elements have
 * been handled.
 */
#include "import/properties/paragraph_property_reader.h"

#include "hostdoc/records/format_records.h"

namespace qn {
namespace {

std::optional<ParaFlag> FlagOf(Element property) {
    switch (property) {
    case Element::keepNext: return ParaFlag::keepNext;
    case Element::keepLines: return ParaFlag::keepLines;
    case Element::pageBreakBefore: return ParaFlag::pageBreakBefore;
    case Element::widowControl: return ParaFlag::widowControl;
    case Element::bidi: return ParaFlag::bidi;
    default: return std::nullopt;
    }
}

// Lets one switch serve both spellings of a side; other attributes pass through unchanged.
Attribute StartOrEndFor(Attribute indent) {
    switch (indent) {
    case Attribute::left: return Attribute::start;
    case Attribute::right: return Attribute::end;
    default: return indent;
    }
}

std::optional<std::int32_t> ParseLength(AttrValue value) {
    return Unwrapped(value.ParseTwipsMeasure());
}

// Turns "-360" into "360", so that a recorded hanging indent keeps its size and loses its sign.
AttrValue WithoutMinus(AttrValue value) {
    return value.Text().starts_with(u'-') ? AttrValue(value.Text().substr(1)) : value;
}

}  // namespace

template <class Target>
void ParagraphPropertyReader<Target>::Read(Target& target) {
    AttributeIterator& attributes = parser_.Attributes();
    switch (const Element property = parser_.WordElement()) {
    case Element::ind: ReadIndents(target); break;
    case Element::spacing: ReadSpacing(target); break;
    case Element::jc: ReadJustification(target); break;
    case Element::numPr: ReadNumbering(target); break;
    case Element::shd:
        Overlay(target.shading, ReadShading(attributes, kDirect ? PropertyUse::direct : PropertyUse::recorded));
        break;
    case Element::pBdr:
        // A paragraph's own borders replace all that it inherits; those of a style replace them side by side.
        if constexpr (kDirect) target.borders = {};
        sides_.ReadBorders(target.borders);
        break;
    case Element::tabs:
        target_ = &target;
        parser_.Descend(Bind<&ParagraphPropertyReader::OnTab>(this));
        break;
    default:
        // An element that is no flag yields nothing here and leaves the target as it was.
        if (const auto flag = FlagOf(property)) target.flags.Set(*flag, attributes.ReadOnOffVal());
        break;
    }
}

template <class Target>
void ParagraphPropertyReader<Target>::ReadNumbering(Target& target, ElementHandler end) {
    // The level and the list id may come in either order, so work that needs both belongs in the
    // end handler; FormatReader passes the call that applies the numbering there.
    target_ = &target;
    parser_.Descend(Bind<&ParagraphPropertyReader::OnNumPrChild>(this), end);
}

template <class Target>
void ParagraphPropertyReader<Target>::ReadIndents(Target& target) {
    AttributeIterator& attributes = parser_.Attributes();
    // Kept apart from the target until the loop ends, because the two must be judged together
    // whatever the order of the attributes.
    std::optional<std::int32_t> hanging;
    std::optional<std::int32_t> first_line;
    while (attributes.NextAttribute()) {
        const AttrValue value = attributes.Value();
        // On a Strict paragraph only "start" and "end" count.
        const bool strict = kDirect && IsStrict(attributes.Space());
        // The name of a Strict attribute is not mapped, so "left" and "right" reach the default
        // and are ignored; otherwise "left" is stored as the start indent.
        switch (strict ? attributes.WordAttribute() : StartOrEndFor(attributes.WordAttribute())) {
        case Attribute::start: StoreLength(target.start_indent, value.ParseSignedTwipsMeasure()); break;
        case Attribute::end: StoreLength(target.end_indent, value.ParseSignedTwipsMeasure()); break;
        case Attribute::hanging: StoreLength(hanging, ParseLength(kDirect ? value : WithoutMinus(value))); break;
        case Attribute::firstLine: StoreLength(first_line, ParseLength(value)); break;
        default: break;
        }
    }

    // The two are one setting, so either of them also ends the other that was inherited.
    if (hanging || first_line) {
        // A first-line indent of 200 alone stores 0 and 200, which removes an inherited hanging
        // indent. When neither is given, both inherited values stay.
        target.hanging_indent = hanging.value_or(0);
        target.first_line_indent = first_line.value_or(0);
    }
}

template <class Target>
void ParagraphPropertyReader<Target>::ReadSpacing(Target& target) {
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        const AttrValue value = attributes.Value();
        switch (attributes.WordAttribute()) {
        case Attribute::before: StoreLength(target.space_before, ParseLength(value)); break;
        case Attribute::after: StoreLength(target.space_after, ParseLength(value)); break;
        // The sign is kept because ConvertLineSpacing takes a negative line as an exact height.
        case Attribute::line: StoreLength(target.line_spacing, value.ParseSignedTwipsMeasure()); break;
        case Attribute::beforeAutospacing:
            // An attribute that is present but unreadable switches the flag on.
            target.flags.Set(ParaFlag::beforeAutospacing, value.ParseOnOff().value_or(true));
            break;
        case Attribute::afterAutospacing:
            target.flags.Set(ParaFlag::afterAutospacing, value.ParseOnOff().value_or(true));
            break;
        case Attribute::lineRule:
            target.line_rule = value.ParseEnum<ST_LineSpacingRule>().value_or(ST_LineSpacingRule::auto_);
            break;
        default: break;
        }
    }
}

template <class Target>
void ParagraphPropertyReader<Target>::ReadJustification(Target& target) {
    // A w:val counts only in the very namespace of its element.
    const auto value = parser_.Attributes().FindAttribute(Attribute::val);
    // Space() belongs to the attribute the lookup has just stopped at, so this test must follow it
    // directly.
    if (!value || parser_.Attributes().Space() != parser_.Space()) return;
    // On a paragraph, an unreadable value thus means left and does not keep the inherited
    // justification; in recorded properties it leaves the earlier value.
    if constexpr (kDirect) target.justification = ST_Jc::left;
    Overlay(target.justification, value->ParseEnum<ST_Jc>());
}

template <class Target>
void ParagraphPropertyReader<Target>::OnNumPrChild() {
    // Each child writes its own field, so a level given without a list id keeps the inherited
    // list.
    switch (parser_.WordElement()) {
    case Element::ilvl: Overlay(target_->list_level, parser_.Attributes().ReadIntVal()); break;
    case Element::numId: Overlay(target_->num_id, parser_.Attributes().ReadIntVal()); break;
    default: break;
    }
}

template <class Target>
void ParagraphPropertyReader<Target>::OnTab() {
    if (parser_.WordElement() != Element::tab) return;

    AttributeIterator& attributes = parser_.Attributes();
    // Both values are collected before anything is stored, as the attributes may come in either
    // order.
    std::optional<ST_TabJc> kind;
    std::int32_t position = 0;
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::val: kind = attributes.Value().ParseEnum<ST_TabJc>(); break;
        case Attribute::pos: position = attributes.Value().ParseSignedTwipsMeasure().value_or(0); break;
        default: break;
        }
    }
    // A missing position counts as 0 and is dropped here, as is a bar, which is no stop for text.
    // The kind "clear" passes on purpose, since AddTabStop needs it to remove or record the
    // removal of a stop.
    if (!kind || kind == ST_TabJc::bar || position < 1 || position >= HostTab::kUnusedPosition) return;
    target_->tabs.AddTabStop({*kind, static_cast<std::int16_t>(position)});
}

// The member templates are defined in this source file, so other files can link only against the
// targets instantiated here; a further target type needs its own line.
template class ParagraphPropertyReader<CParaFormat>;
template class ParagraphPropertyReader<ParagraphProperties>;

}  // namespace qn
