/*
 * Translates VML attributes and the CSS-like text of their style into the fields of a frame.
 * ReadVmlAttribute handles the one attribute its caller's iterator stands on, and a style goes on
 * through ParseVmlStyle, NextDeclaration and ApplyDeclaration. The text helpers work on views and
 * take what they read off the front, so successive calls continue where the last one stopped.
 * Values that cannot be used mostly leave the field as it was, which makes the defaults set
 * beforehand matter.
 */
#include "import/features/drawings/vml_attributes.h"

#include <algorithm>
#include <optional>

#include "base/numeric.h"
#include "base/text.h"
#include "base/units.h"
#include "import/features/drawings/drawing_attributes.h"
#include "platform/window.h"

namespace qn {
namespace {

// Shapes behind the text count their z-index up from minus this.
constexpr std::int32_t kBehindTextDepth = 0x1E000000;

// Screen resolution may differ between the axes, and some keywords have a meaning on one axis
// only.
enum class Axis { x, y };

std::int32_t ParseLength(std::u16string_view text, Axis axis, CssDefaultUnit default_unit) {
    const platform::Dpi dpi = platform::GetScreenDpi();
    return ParseCssLengthText(text, axis == Axis::x ? dpi.x : dpi.y, 0, default_unit);
}

// Takes the text up to the first of `delimiters` off the front of `text`, and that delimiter too.
std::u16string_view TakeUntil(std::u16string_view& text, std::u16string_view delimiters) {
    const std::u16string_view taken = text.substr(0, text.find_first_of(delimiters));
    // Without a delimiter all of the text is taken, and the extra 1 would run past the end. For
    // "abc" the minimum of 4 and 3 empties the view; for "a:b" two characters go and "b" is left.
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

void SkipBlanks(std::u16string_view& text) {
    // For text of blanks only the search gives npos, which the minimum turns into the whole
    // length.
    text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
}

// The next item of a list separated by commas or blanks; it may be empty. Nothing at the end of the list.
std::optional<std::u16string_view> NextItem(std::u16string_view& list) {
    SkipBlanks(list);
    if (list.empty()) return std::nullopt;
    // Blanks around a comma belong to the separator, and just one comma is removed, so "1 , 2"
    // gives "1" and "2" while "1,,3" gives "1", an empty item and "3". An empty item is always
    // followed by a comma that is then removed, so the list shrinks with each call.
    const std::u16string_view item = list.substr(0, list.find_first_of(u", "));
    list.remove_prefix(item.size());
    SkipBlanks(list);
    if (list.starts_with(u',')) list.remove_prefix(1);
    return item;
}

void ReadVmlCoordPair(std::u16string_view text, Point& pair) {
    // A coordinate without an item keeps its value: "21600" alone changes x and not y.
    if (const auto x = NextItem(text)) pair.x = ParseIntSaturating(*x);
    if (const auto y = NextItem(text)) pair.y = ParseIntSaturating(*y);
}

// Both are views into the style text, so they are valid only as long as it is.
struct Declaration {
    std::u16string_view name;
    std::u16string_view value;
};

// Nothing at the end of the style, and at the first declaration that lacks a name or a value.
std::optional<Declaration> NextDeclaration(std::u16string_view& style) {
    Declaration declaration{.name = TrimSpaces(TakeUntil(style, u":"))};
    SkipBlanks(style);
    // A quoted value may contain semicolons: from 'a;b';width:10 the value is a;b, and the second
    // TakeUntil drops what is left up to the semicolon after the closing quote.
    if (style.starts_with(u'"') || style.starts_with(u'\'')) {
        const std::u16string_view quote = style.substr(0, 1);
        style.remove_prefix(1);
        declaration.value = TrimSpaces(TakeUntil(style, quote));
        TakeUntil(style, u";");
    } else {
        declaration.value = TrimSpaces(TakeUntil(style, u";"));
    }
    // Ends the reading of the whole style, not just of this entry: in "width:;height:5" the height
    // is not reached. Blank text after the last semicolon ends it the same way.
    if (declaration.name.empty() || declaration.value.empty()) return std::nullopt;
    return declaration;
}

void SetAlignment(std::optional<CssKeyword> keyword, Axis axis, FrameAlignment& alignment) {
    if (!keyword) return;
    // A keyword of the other axis changes nothing, so "right" as a vertical position keeps the
    // alignment already there.
    const auto set_on = [&](Axis wanted, FrameAlignment value) { alignment = axis == wanted ? value : alignment; };
    switch (*keyword) {
    case CssKeyword::absolute: alignment = FrameAlignment::none; break;
    case CssKeyword::center: alignment = FrameAlignment::center; break;
    case CssKeyword::inside: alignment = FrameAlignment::start; break;
    case CssKeyword::outside: alignment = FrameAlignment::end; break;
    case CssKeyword::left:
    case CssKeyword::fromLeft: set_on(Axis::x, FrameAlignment::start); break;
    case CssKeyword::right: set_on(Axis::x, FrameAlignment::end); break;
    case CssKeyword::top:
    case CssKeyword::fromTop: set_on(Axis::y, FrameAlignment::start); break;
    case CssKeyword::bottom: set_on(Axis::y, FrameAlignment::end); break;
    default: break;
    }
}

void SetReference(std::optional<CssKeyword> keyword, Axis axis, FrameReference& reference) {
    if (keyword == CssKeyword::margin) reference = FrameReference::margin;
    if (keyword == CssKeyword::page) reference = FrameReference::page;
    if (keyword == CssKeyword::text) reference = FrameReference::text;
    // A line is a vertical reference only; as a horizontal one the keyword is ignored.
    if (keyword == CssKeyword::char_ || (keyword == CssKeyword::line && axis == Axis::y)) {
        reference = FrameReference::character;
    }
}

void SetZIndex(std::int32_t index, FrameRecord& frame) {
    if (index < 0) {
        frame.behind_text = true;
        // Moves the range behind the text up to start at 0 and keeps its order: with a depth of
        // 503316480, an index of -503316478 becomes 2 and -1 becomes 503316479. An index below the
        // range is not moved, and the cast makes it a large unsigned number.
        if (index >= -kBehindTextDepth) index += kBehindTextDepth;
    }
    frame.z_order = static_cast<std::uint32_t>(index);
}

void ApplyDeclaration(CssProperty property, std::u16string_view value, OpenFrame& frame) {
    const std::optional<CssKeyword> keyword = FindValue<CssKeyword>(value);
    const auto set_length = [&](std::int64_t& length, Axis axis) {
        // "auto" is no length, so the offset or size read earlier stays.
        if (keyword == CssKeyword::auto_) return;
        // Bare numbers of a group member are read by a different rule, since they count in the
        // coordinates of its group.
        length = ParseLength(value, axis, frame.is_member ? CssDefaultUnit::twipsOnly : CssDefaultUnit::none);
    };
    const auto distance = [&](Axis axis) { return ParseLength(value, axis, CssDefaultUnit::emu); };

    FrameRecord& record = frame.record;
    switch (property) {
    case CssProperty::left:
    // Both properties write the same field, so the later one in the style wins.
    case CssProperty::marginLeft: set_length(frame.offset.x, Axis::x); break;
    case CssProperty::top:
    case CssProperty::marginTop: set_length(frame.offset.y, Axis::y); break;
    case CssProperty::width: set_length(frame.size.x, Axis::x); break;
    case CssProperty::height: set_length(frame.size.y, Axis::y); break;
    case CssProperty::msoPositionHorizontal: SetAlignment(keyword, Axis::x, record.horizontal.alignment); break;
    case CssProperty::msoPositionVertical: SetAlignment(keyword, Axis::y, record.vertical.alignment); break;
    case CssProperty::msoPositionHorizontalRelative: SetReference(keyword, Axis::x, record.horizontal.reference); break;
    case CssProperty::msoPositionVerticalRelative: SetReference(keyword, Axis::y, record.vertical.reference); break;
    case CssProperty::msoWrapDistanceLeft: record.wrap_distances.left = distance(Axis::x); break;
    case CssProperty::msoWrapDistanceRight: record.wrap_distances.right = distance(Axis::x); break;
    case CssProperty::msoWrapDistanceTop: record.wrap_distances.top = distance(Axis::y); break;
    case CssProperty::msoWrapDistanceBottom: record.wrap_distances.bottom = distance(Axis::y); break;
    case CssProperty::zIndex: SetZIndex(ParseIntSaturating(value), record); break;
    default: break;
    }
}

void SetFillColor(AttrValue value, FrameRecord& frame) {
    if (const auto color = value.ParseVmlColor()) frame.fill_color = color;
}

void SetOpacity(AttrValue value, FrameRecord& frame) {
    frame.opacity = value.ParseFraction().value_or(frame.opacity);
}

void SetShapeType(AttrValue value, FrameRecord& frame) {
    const std::int32_t number = ParseIntSaturating(value.Text());
    // The range is tested before the cast, so no number beyond the text box type gets into the
    // record; others leave the type unchanged.
    if (number >= 0 && number <= ToUnderlying(ShapeType::textBox)) frame.shape_type = static_cast<ShapeType>(number);
}

void SetStrokeWeight(AttrValue value, FrameRecord& frame) {
    const std::int32_t width = ParseLength(value.Text(), Axis::x, CssDefaultUnit::emu);
    // Zero is a valid weight, while a negative one is ignored and not clamped as an inset is.
    if (width >= 0) frame.border_width = width;
}

}  // namespace

bool IsVmlTrue(AttrValue value) {
    const auto word = value.ParseEnum<ST_TrueFalse>();
    // Anything but the two words for false counts as true, even an empty or unknown word: that
    // parses to an empty optional, which differs from both.
    return word != ST_TrueFalse::f && word != ST_TrueFalse::false_;
}

void ReadVmlAttribute(AttributeIterator& attributes, OpenFrame& frame) {
    FrameRecord& record = frame.record;
    switch (attributes.NameIn(Namespace::v)) {
    case Attribute::style: ParseVmlStyle(attributes.Value().Text(), frame); break;
    case Attribute::coordorigin: ReadVmlCoordPair(attributes.Value().Text(), record.child_origin); break;
    case Attribute::coordsize: ReadVmlCoordPair(attributes.Value().Text(), frame.child_size); break;
    case Attribute::filled: record.filled = IsVmlTrue(attributes.Value()); break;
    case Attribute::fillcolor: SetFillColor(attributes.Value(), record); break;
    case Attribute::opacity: SetOpacity(attributes.Value(), record); break;
    case Attribute::stroked: record.stroked = IsVmlTrue(attributes.Value()); break;
    case Attribute::strokeweight: SetStrokeWeight(attributes.Value(), record); break;
    default: break;
    }
    switch (attributes.NameIn(Namespace::o)) {
    case Attribute::allowincell: record.layout_in_cell = IsVmlTrue(attributes.Value()); break;
    // Can only hide the frame: a false value does not show one that was hidden for another reason.
    case Attribute::bullet: frame.hidden = frame.hidden || IsVmlTrue(attributes.Value()); break;
    case Attribute::spt: SetShapeType(attributes.Value(), record); break;
    default: break;
    }
}

std::u16string ReadVmlFill(AttributeIterator& attributes, FrameRecord& frame) {
    // The element alone means a fill; its attributes may still switch it off below.
    frame.filled = true;
    bool is_picture = false;
    std::u16string picture_id;
    while (attributes.NextAttribute()) {
        if (IsRelationshipId(attributes)) picture_id = attributes.Value().Text();
        switch (attributes.NameIn(Namespace::v)) {
        case Attribute::on: frame.filled = IsVmlTrue(attributes.Value()); break;
        case Attribute::color: SetFillColor(attributes.Value(), frame); break;
        case Attribute::opacity: SetOpacity(attributes.Value(), frame); break;
        case Attribute::type: is_picture = attributes.Value().ParseEnum<ST_FillType>() == ST_FillType::frame; break;
        default: break;
        }
    }
    // Decided after the loop because the id and the type may come in either order. The caller gets
    // an id only for a fill of type frame, and an empty string for other fills.
    return is_picture ? picture_id : std::u16string();
}

void ParseVmlStyle(std::u16string_view style, OpenFrame& frame) {
    while (const auto declaration = NextDeclaration(style)) {
        // An unknown property is skipped and reading goes on, unlike a declaration that lacks a
        // part.
        if (const auto property = FindValue<CssProperty>(declaration->name)) {
            ApplyDeclaration(*property, declaration->value, frame);
        }
    }
}

Edges ReadVmlInset(std::u16string_view text) {
    Edges insets = kDefaultInsets;
    // Captures the text by reference, so each call takes the next item and the four calls below
    // must keep the order left, top, right, bottom. Empty or missing items keep the default:
    // "1mm,,2mm" sets left and right only. Negative insets become 0.
    const auto read = [&text](std::int64_t& inset, Axis axis) {
        const auto item = NextItem(text);
        if (item && !item->empty()) inset = std::max(ParseLength(*item, axis, CssDefaultUnit::none), 0);
    };
    read(insets.left, Axis::x);
    read(insets.top, Axis::y);
    read(insets.right, Axis::x);
    read(insets.bottom, Axis::y);
    return insets;
}

}  // namespace qn
