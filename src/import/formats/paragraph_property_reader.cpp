/*
 * Reads paragraph properties into one of two targets: a paragraph's own CParaFormat, or the
 * ParagraphProperties recorded for a style. Read takes the property element at which the parser
 * stands and changes just the fields that it speaks of, so whatever the target already holds stays
 * as the inherited value. The children of tabs and numPr arrive through handlers that reach the
 * target by way of target_. Where the two targets differ, kDirect decides, mostly on whether a bad
 * or partial value ends an inherited one. ReadFramePr stands apart and works on a FrameProperties
 * of its own.
 */
#include "import/formats/paragraph_property_reader.h"

#include "hostdoc/format_records.h"
#include "import/table_flags.h"

namespace qn {
namespace {

// Pairs the plain on/off properties with their flags. Any other element gives nothing, and Read
// then passes over it, so a further on/off property needs a line here and no case in Read.
std::optional<ParaFlag> FlagOf(Element property) {
    switch (property) {
    case Element::keepNext: return ParaFlag::keepNext;
    case Element::keepLines: return ParaFlag::keepLines;
    case Element::pageBreakBefore: return ParaFlag::pageBreakBefore;
    case Element::widowControl: return ParaFlag::widowControl;
    case Element::bidi: return ParaFlag::bidi;
    case Element::contextualSpacing: return ParaFlag::contextualSpacing;
    case Element::suppressLineNumbers: return ParaFlag::suppressLineNumbers;
    case Element::suppressAutoHyphens: return ParaFlag::suppressAutoHyphens;
    case Element::kinsoku: return ParaFlag::kinsoku;
    case Element::wordWrap: return ParaFlag::wordWrap;
    case Element::overflowPunct: return ParaFlag::overflowPunct;
    case Element::topLinePunct: return ParaFlag::topLinePunct;
    case Element::autoSpaceDE: return ParaFlag::autoSpaceDE;
    case Element::autoSpaceDN: return ParaFlag::autoSpaceDN;
    case Element::adjustRightInd: return ParaFlag::adjustRightInd;
    case Element::snapToGrid: return ParaFlag::snapToGrid;
    case Element::mirrorIndents: return ParaFlag::mirrorIndents;
    case Element::suppressOverlap: return ParaFlag::suppressOverlap;
    default: return std::nullopt;
    }
}

// A w:val counts only in the very namespace of its element.
std::optional<AttrValue> FindOwnVal(Parser& parser) {
    // The search has to come first, since Space() is then asked about the attribute at which it
    // stopped. When there is no val the answer is empty on either branch.
    const auto value = parser.Attributes().FindAttribute(Attribute::val);
    return parser.Attributes().Space() == parser.Space() ? value : std::nullopt;
}

// A missing w:val is parsed as empty text, so both a missing and an unknown word are left to
// ParseEnum, and the callers hand its answer to Overlay.
template <class Enum>
std::optional<Enum> ReadWord(Parser& parser) {
    return FindOwnVal(parser).value_or(AttrValue{}).ParseEnum<Enum>();
}

// Brings the older names of the two sides to the newer ones, so that ReadIndents needs one case
// for each side. Other attributes come back unchanged.
Attribute StartOrEndFor(Attribute indent) {
    switch (indent) {
    case Attribute::left: return Attribute::start;
    case Attribute::right: return Attribute::end;
    case Attribute::leftChars: return Attribute::startChars;
    case Attribute::rightChars: return Attribute::endChars;
    default: return indent;
    }
}

// For measures that are not read as signed, such as hanging, before, or a frame's width. Those
// that may be negative, such as start, line or a frame's x, call ParseSignedTwipsMeasure
// themselves.
std::optional<std::int32_t> ParseLength(AttrValue value) {
    return Unwrapped(value.ParseTwipsMeasure());
}

// Takes off one leading minus: "-360" becomes "360", and "360" stays as it is. ReadIndents uses it
// for the hanging indent of a style, while a paragraph's own goes to the parser with its sign.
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
        // OnTab takes no arguments and finds the target through this pointer, so it must be set
        // before the descent and stay valid while tabs are reported.
        target_ = &target;
        parser_.Descend(Bind<&ParagraphPropertyReader::OnTab>(this));
        break;
    case Element::textDirection: Overlay(target.text_direction, ReadWord<ST_TextDirection>(parser_)); break;
    case Element::textAlignment: Overlay(target.text_alignment, ReadWord<ST_TextAlignment>(parser_)); break;
    case Element::textboxTightWrap: Overlay(target.tight_wrap, ReadWord<ST_TextboxTightWrap>(parser_)); break;
    case Element::outlineLvl:
        // Level 0 up to and including kBodyTextLevel is taken, so a paragraph can return from an
        // inherited heading level to body text. A level outside that range leaves the inherited
        // one in place.
        if (const auto level = attributes.ReadIntVal(); level && *level >= 0 && *level <= CParaFormat::kBodyTextLevel) {
            target.outline_level = *level;
        }
        break;
    case Element::divId: Overlay(target.div_id, attributes.ReadIntVal()); break;
    case Element::cnfStyle: target.bands = ReadCnfStyle(attributes); break;
    default:
        if (const auto flag = FlagOf(property)) target.flags.Set(*flag, attributes.ReadOnOffVal());
        break;
    }
}

// Also takes a handler for the end of the numPr, which goes straight to Descend. Read calls it
// without one.
template <class Target>
void ParagraphPropertyReader<Target>::ReadNumbering(Target& target, ElementHandler end) {
    target_ = &target;
    parser_.Descend(Bind<&ParagraphPropertyReader::OnNumPrChild>(this), end);
}

template <class Target>
void ParagraphPropertyReader<Target>::ReadIndents(Target& target) {
    AttributeIterator& attributes = parser_.Attributes();
    // Held back until the loop is over, because the attributes may come in any order and the two
    // must be settled together.
    std::optional<std::int32_t> hanging;
    std::optional<std::int32_t> first_line;
    while (attributes.NextAttribute()) {
        const AttrValue value = attributes.Value();
        // On a Strict paragraph only "start" and "end" count.
        const bool strict = kDirect && IsStrict(attributes.Space());
        // A Strict "left" on a paragraph keeps its name here, and so falls through to the default
        // case and is ignored.
        switch (strict ? attributes.WordAttribute() : StartOrEndFor(attributes.WordAttribute())) {
        case Attribute::start: StoreLength(target.start_indent, value.ParseSignedTwipsMeasure()); break;
        case Attribute::end: StoreLength(target.end_indent, value.ParseSignedTwipsMeasure()); break;
        case Attribute::hanging: StoreLength(hanging, ParseLength(kDirect ? value : WithoutMinus(value))); break;
        case Attribute::firstLine: StoreLength(first_line, ParseLength(value)); break;
        case Attribute::startChars: StoreLength(target.start_chars, value.ParseInt32()); break;
        case Attribute::endChars: StoreLength(target.end_chars, value.ParseInt32()); break;
        case Attribute::hangingChars: StoreLength(target.hanging_chars, value.ParseInt32()); break;
        case Attribute::firstLineChars: StoreLength(target.first_line_chars, value.ParseInt32()); break;
        default: break;
        }
    }

    // The two are one setting, so either of them also ends the other that was inherited.
    if (hanging || first_line) {
        // With hanging="360" alone, 360 and 0 are stored, and an inherited first line of 720 is
        // gone. The test is for presence and not for value, so a zero that was read counts as
        // well. When neither was read, both inherited values stay.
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
        case Attribute::line: StoreLength(target.line_spacing, value.ParseSignedTwipsMeasure()); break;
        // A count that cannot be read becomes 0 and so replaces an inherited one.
        case Attribute::beforeLines: target.space_before_lines = value.ParseInt32().value_or(0); break;
        case Attribute::afterLines: target.space_after_lines = value.ParseInt32().value_or(0); break;
        case Attribute::beforeAutospacing:
            // The attribute being there is enough: text that is neither on nor off counts as on.
            target.flags.Set(ParaFlag::beforeAutospacing, value.ParseOnOff().value_or(true));
            break;
        case Attribute::afterAutospacing:
            target.flags.Set(ParaFlag::afterAutospacing, value.ParseOnOff().value_or(true));
            break;
        // Kept apart from the line value, as either attribute may come first or alone. The value
        // means nothing without the rule: 360 is one and a half lines under auto, but 18 points
        // under the other two.
        case Attribute::lineRule:
            target.line_rule = value.ParseEnum<ST_LineSpacingRule>().value_or(ST_LineSpacingRule::auto_);
            break;
        default: break;
        }
    }
}

template <class Target>
void ParagraphPropertyReader<Target>::ReadJustification(Target& target) {
    const std::optional<AttrValue> value = FindOwnVal(parser_);
    if (!value) return;
    // An unknown word makes a paragraph left-aligned, while in a style it leaves the field as it
    // was. A jc without a w:val of its own has already returned and changes neither.
    if constexpr (kDirect) target.justification = ST_Jc::left;
    Overlay(target.justification, value->ParseEnum<ST_Jc>());
}

// Each child sets its own field alone, so a numPr that has only an ilvl keeps the num_id that was
// there before.
template <class Target>
void ParagraphPropertyReader<Target>::OnNumPrChild() {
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
    // A tab without a kind is dropped below, and so is one without a position, because the 0 set
    // here fails the test for at least 1.
    std::optional<ST_TabJc> kind;
    std::int32_t position = 0;
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::val: kind = attributes.Value().ParseEnum<ST_TabJc>(); break;
        case Attribute::pos: position = attributes.Value().ParseSignedTwipsMeasure().value_or(0); break;
        default: break;
        }
    }
    // Of the kinds, only bar is turned away; a clear tab goes on to AddTabStop like the rest. The
    // upper bound also guards the narrowing to 16 bits in the next line, which loses nothing while
    // kUnusedPosition is at most 32768.
    if (!kind || kind == ST_TabJc::bar || position < 1 || position >= HostTab::kUnusedPosition) return;
    target_->tabs.AddTabStop({*kind, static_cast<std::int16_t>(position)});
}

// The member templates are defined in this source file alone, so a further target type needs a
// line here or it will not link.
template class ParagraphPropertyReader<CParaFormat>;
template class ParagraphPropertyReader<ParagraphProperties>;

// The frame comes in by value and goes out changed: attributes that are absent keep what the
// caller passed, which lets one framePr build on another. An attribute that is present but
// unreadable does not keep it but falls to a fixed value, such as 0 for x, center for xAlign and
// on for anchorLock.
FrameProperties ReadFramePr(AttributeIterator& attributes, FrameProperties frame) {
    while (attributes.NextAttribute()) {
        const AttrValue value = attributes.Value();
        switch (attributes.WordAttribute()) {
        case Attribute::dropCap: frame.drop_cap = value.ParseEnum<ST_DropCap>().value_or(ST_DropCap::none); break;
        case Attribute::lines: frame.lines = value.ParseInt32().value_or(0); break;
        case Attribute::w: frame.width = ParseLength(value).value_or(0); break;
        case Attribute::h: frame.height = ParseLength(value).value_or(0); break;
        case Attribute::vSpace: frame.vertical_distance = ParseLength(value).value_or(0); break;
        case Attribute::hSpace: frame.horizontal_distance = ParseLength(value).value_or(0); break;
        case Attribute::x: frame.x = value.ParseSignedTwipsMeasure().value_or(0); break;
        case Attribute::y: frame.y = value.ParseSignedTwipsMeasure().value_or(0); break;
        case Attribute::wrap: frame.wrap = value.ParseEnum<ST_Wrap>().value_or(ST_Wrap::none); break;
        case Attribute::hAnchor:
            frame.horizontal_anchor = value.ParseEnum<ST_HAnchor>().value_or(ST_HAnchor::text);
            break;
        case Attribute::vAnchor:
            frame.vertical_anchor = value.ParseEnum<ST_VAnchor>().value_or(ST_VAnchor::text);
            break;
        case Attribute::xAlign: frame.x_align = value.ParseEnum<ST_XAlign>().value_or(ST_XAlign::center); break;
        case Attribute::yAlign: frame.y_align = value.ParseEnum<ST_YAlign>().value_or(ST_YAlign::center); break;
        case Attribute::hRule:
            frame.height_rule = value.ParseEnum<ST_HeightRule>().value_or(ST_HeightRule::auto_);
            break;
        case Attribute::anchorLock: frame.anchor_lock = value.ParseOnOff().value_or(true); break;
        default: break;
        }
    }
    return frame;
}

}  // namespace qn
