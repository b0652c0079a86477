/*
 * Turns the attributes of an element into a border, a shading or a width, and gathers the children
 * of border and margin groups into sets of sides. The readers of a whole element walk its
 * attributes to the end and start from default values, so an absent attribute leaves its default.
 * SideGroupReader keeps a pointer to the caller's set and hands the parser a handler; each known
 * child then fills one side through ReadBorder or ReadDxaWidth.
 */
#include "import/properties/property_readers.h"

#include "base/numeric.h"
#include "base/text.h"
#include "base/units.h"

namespace qn {
namespace {

ST_ThemeColor ReadThemeSlot(AttributeIterator& attributes) {
    return attributes.Value().ParseEnum<ST_ThemeColor>().value_or(ST_ThemeColor::none);
}

std::optional<std::uint8_t> ReadShadeOrTint(AttributeIterator& attributes) {
    const auto amount = attributes.Value().ParseHex(2);
    return amount ? std::optional(static_cast<std::uint8_t>(*amount)) : std::nullopt;
}

// Says whether the current attribute was one of a shading, with a value that counts.
bool ReadShadingAttribute(AttributeIterator& attributes, Shading& shading) {
    // A colour that cannot be read leaves the target alone and does not count as stated. The other
    // attributes count even when their value is unknown.
    const auto read_color = [&attributes](Color& target) {
        const auto color = attributes.Value().ParseHexColor();
        Overlay(target, color);
        return color.has_value();
    };

    switch (attributes.WordAttribute()) {
    case Attribute::val: shading.pattern = attributes.Value().ParseEnum<ST_Shd>(); return true;
    case Attribute::color: return read_color(shading.color);
    case Attribute::fill: return read_color(shading.fill);
    case Attribute::themeFill: shading.theme_fill.slot = ReadThemeSlot(attributes); return true;
    case Attribute::themeFillShade: shading.theme_fill.shade = ReadShadeOrTint(attributes); return true;
    case Attribute::themeFillTint: shading.theme_fill.tint = ReadShadeOrTint(attributes); return true;
    default: return ReadThemeColorAttribute(attributes, shading.theme_color);
    }
}

}  // namespace

bool ReadThemeColorAttribute(AttributeIterator& attributes, ThemeColorRef& color) {
    switch (attributes.WordAttribute()) {
    case Attribute::themeColor: color.slot = ReadThemeSlot(attributes); return true;
    case Attribute::themeShade: color.shade = ReadShadeOrTint(attributes); return true;
    case Attribute::themeTint: color.tint = ReadShadeOrTint(attributes); return true;
    default: return false;
    }
}

Border ReadBorder(AttributeIterator& attributes) {
    Border border;
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::val: border.style = attributes.Value().ParseEnum<ST_Border>().value_or(ST_Border::none); break;
        case Attribute::sz: border.width = ParseIntSaturating(attributes.Value().Text()); break;
        case Attribute::space:
            // The product is formed in 64 bits, as a saturated number times 20 would overflow 32.
            // A space of 4 points becomes 80 twips.
            border.space =
                Saturate<std::int32_t>(std::int64_t{ParseIntSaturating(attributes.Value().Text())} * kTwipsPerPoint);
            break;
        case Attribute::color: Overlay(border.color, attributes.Value().ParseHexColor()); break;
        default: ReadThemeColorAttribute(attributes, border.theme_color); break;
        }
    }
    return border;
}

std::optional<Shading> ReadShading(AttributeIterator& attributes, PropertyUse use) {
    Shading shading;
    // The |= below runs the call for each attribute, where || would stop reading at the first one
    // that counts.
    bool stated = false;
    while (attributes.NextAttribute()) stated |= ReadShadingAttribute(attributes, shading);
    // Direct use never gets an empty result, and the overload in the header relies on that when it
    // dereferences.
    if (!stated && use == PropertyUse::recorded) return std::nullopt;
    return shading;
}

WidthSpec ReadTableWidth(AttributeIterator& attributes) {
    using Kind = MeasurementOrPercent::Kind;

    // A missing type means twips. An unknown one empties this, so that no unit fits and the result
    // is 0 twips.
    std::optional<ST_TblWidth> type = ST_TblWidth::dxa;
    MeasurementOrPercent width;
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::type: type = attributes.Value().ParseEnum<ST_TblWidth>(); break;
        case Attribute::w:
            width = attributes.Value().ParseMeasurementOrPercent().value_or(MeasurementOrPercent{});
            break;
        default: break;
        }
    }
    // A value counts only in a unit that suits its type: a percentage under dxa, or a length in
    // twips under pct, gives 0. Under auto the type is kept and the value is 0.
    const bool unit_fits = (type == ST_TblWidth::dxa && width.kind != Kind::percent) ||
                           (type == ST_TblWidth::pct && width.kind != Kind::twips);
    return {type.value_or(ST_TblWidth::dxa), unit_fits ? width.value : 0};
}

std::int32_t ReadDxaWidth(AttributeIterator& attributes) {
    const WidthSpec width = ReadTableWidth(attributes);
    return width.type == ST_TblWidth::dxa ? width.value : 0;
}

void SideGroupReader::ReadBorders(BorderSet& target, ElementHandler end) {
    // Must be set before the descent, as OnBorderGroupChild writes through it. There is one such
    // pointer, so one reader cannot take two border groups at the same time.
    borders_ = &target;
    parser_.Descend(Bind<&SideGroupReader::OnBorderGroupChild>(this), end);
}

void SideGroupReader::ReadMargins(CellMargins& target, ElementHandler end) {
    margins_ = &target;
    parser_.Descend(Bind<&SideGroupReader::OnCellMarginChild>(this), end);
}

// A side is replaced as a whole: a child that gives only a width resets the style to none and the
// colour to automatic.
void SideGroupReader::OnBorderGroupChild() {
    AttributeIterator& attributes = parser_.Attributes();
    switch (parser_.WordElement()) {
    case Element::top: borders_->top = ReadBorder(attributes); break;
    case Element::left:
    case Element::start: borders_->left = ReadBorder(attributes); break;
    case Element::bottom: borders_->bottom = ReadBorder(attributes); break;
    case Element::right:
    case Element::end: borders_->right = ReadBorder(attributes); break;
    case Element::between:
    case Element::insideH: borders_->inside_h = ReadBorder(attributes); break;
    case Element::bar:
    case Element::insideV: borders_->inside_v = ReadBorder(attributes); break;
    default: break;
    }
}

// A child without a usable width still stores 0, so its side counts as given and overrides another
// in CellMargins::Merge.
void SideGroupReader::OnCellMarginChild() {
    AttributeIterator& attributes = parser_.Attributes();
    const bool has_left_and_right = parser_.Space() == Namespace::w;  // Strict knows only start and end
    switch (parser_.WordElement()) {
    case Element::top: margins_->top = ReadDxaWidth(attributes); break;
    case Element::bottom: margins_->bottom = ReadDxaWidth(attributes); break;
    case Element::start: margins_->left = ReadDxaWidth(attributes); break;
    case Element::end: margins_->right = ReadDxaWidth(attributes); break;
    // In Strict the side keeps what it had and does not become 0.
    case Element::left:
        if (has_left_and_right) margins_->left = ReadDxaWidth(attributes);
        break;
    case Element::right:
        if (has_left_and_right) margins_->right = ReadDxaWidth(attributes);
        break;
    default: break;
    }
}

}  // namespace qn
