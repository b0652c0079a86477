#include "import/features/theme/color_choice.h"

#include <algorithm>

#include "base/numeric.h"
#include "base/units.h"
#include "import/parser.h"
#include "import/properties/property_records.h"

namespace qn {
namespace {

using Amount = std::optional<std::int32_t>;

constexpr std::int32_t kFullChannel = 255;

LiteralColor LiteralOf(Color color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

std::optional<double> Share(Amount amount, double whole) {
    return amount ? std::optional(*amount / whole) : std::nullopt;
}

std::optional<double> HueOf(AttrValue value) {
    return Share(value.ParseAngle(), kFullTurn);
}

std::optional<double> FractionOf(AttrValue value) {
    return Share(value.ParsePositiveFixedPercentage(), kHundredPercent);
}

// The channel transforms. Each gives nothing for a value that is not valid.

std::optional<std::uint8_t> ChannelOf(AttrValue value) {
    const Amount amount = value.ParsePositiveFixedPercentage();
    if (!amount) return std::nullopt;
    return Saturate<std::uint8_t>(MulDiv(kFullChannel, *amount, kHundredPercent));
}

std::optional<std::uint8_t> OffsetChannel(std::uint8_t channel, AttrValue value) {
    const Amount amount = value.ParsePercentage();
    if (!amount) return std::nullopt;
    return Saturate<std::uint8_t>(channel + MulDiv(kFullChannel, *amount, kHundredPercent));
}

std::optional<std::uint8_t> ScaledChannel(std::uint8_t channel, AttrValue value) {
    const Amount amount = value.ParsePositivePercentage();
    if (!amount) return std::nullopt;
    return Saturate<std::uint8_t>(MulDiv(channel, *amount, kHundredPercent));
}

LiteralColor TransformRgb(Element transform, AttrValue value, const CHslColor& color) {
    const std::uint8_t red = RedOf(color.color);
    const std::uint8_t green = GreenOf(color.color);
    const std::uint8_t blue = BlueOf(color.color);
    const auto subtracted_from = [=](int top) { return LiteralOf(MakeColor(top - red, top - green, top - blue)); };
    const bool has_hue = !color.IsAutomatic() && (red != green || green != blue);

    switch (transform) {
    case Element::red: return {.red = ChannelOf(value)};
    case Element::green: return {.green = ChannelOf(value)};
    case Element::blue: return {.blue = ChannelOf(value)};
    case Element::redOff: return {.red = OffsetChannel(red, value)};
    case Element::greenOff: return {.green = OffsetChannel(green, value)};
    case Element::blueOff: return {.blue = OffsetChannel(blue, value)};
    case Element::redMod: return {.red = ScaledChannel(red, value)};
    case Element::greenMod: return {.green = ScaledChannel(green, value)};
    case Element::blueMod: return {.blue = ScaledChannel(blue, value)};
    case Element::comp: return has_hue ? subtracted_from(std::max({red, green, blue})) : LiteralColor{};
    case Element::inv: return color.IsAutomatic() ? LiteralColor{} : subtracted_from(kFullChannel);
    case Element::gray: {
        const int gray = (red + green + blue) / 3;
        return has_hue ? LiteralOf(MakeColor(gray, gray, gray)) : LiteralColor{};
    }
    default: return {};
    }
}

std::optional<double> Offset(double component, std::optional<double> offset) {
    return offset ? std::optional(component + *offset) : std::nullopt;
}

std::optional<double> Scaled(double component, Amount amount) {
    return amount ? std::optional(component * *amount / kHundredPercent) : std::nullopt;
}

std::optional<double> Tinted(double lum, std::optional<double> tint) {
    return tint ? std::optional(lum * *tint + (1 - *tint)) : std::nullopt;
}

LiteralHsl TransformHsl(Element transform, AttrValue value, const CHslColor& color) {
    switch (transform) {
    case Element::hue: return {.hue = HueOf(value)};
    case Element::sat: return {.sat = FractionOf(value)};
    case Element::lum: return {.lum = FractionOf(value)};
    case Element::hueOff: return {.hue = Offset(color.hue, Share(value.ParseInt32(), kFullTurn))};
    case Element::satOff: return {.sat = Offset(color.sat, Share(value.ParsePercentage(), kHundredPercent))};
    case Element::lumOff: return {.lum = Offset(color.lum, Share(value.ParsePercentage(), kHundredPercent))};
    case Element::hueMod: return {.hue = Scaled(color.hue, value.ParsePositivePercentage())};
    case Element::satMod: return {.sat = Scaled(color.sat, value.ParsePercentage())};
    case Element::lumMod: return {.lum = Scaled(color.lum, value.ParsePercentage())};
    case Element::shade: return {.lum = Scaled(color.lum, value.ParsePositiveFixedPercentage())};
    case Element::tint: return {.lum = Tinted(color.lum, FractionOf(value))};
    default: return {};
    }
}

Amount TransformAlpha(Element transform, AttrValue value, std::int32_t alpha) {
    switch (transform) {
    case Element::alpha: return value.ParsePositiveFixedPercentage();
    case Element::alphaOff: return std::clamp(alpha + value.ParseFixedPercentage().value_or(0), 0, CHslColor::kOpaque);
    case Element::alphaMod:
        return std::min(MulDiv(alpha, value.ParsePositivePercentage().value_or(kHundredPercent), kHundredPercent),
                        CHslColor::kOpaque);
    default: return std::nullopt;
    }
}

LiteralColor ReadRgbPercentages(AttributeIterator& attributes) {
    LiteralColor color;
    while (attributes.NextAttribute()) {
        switch (attributes.Name()) {
        case Attribute::r: color.red = ChannelOf(attributes.Value()); break;
        case Attribute::g: color.green = ChannelOf(attributes.Value()); break;
        case Attribute::b: color.blue = ChannelOf(attributes.Value()); break;
        default: break;
        }
    }
    return color;
}

LiteralHsl ReadHsl(AttributeIterator& attributes) {
    LiteralHsl color;
    while (attributes.NextAttribute()) {
        switch (attributes.Name()) {
        case Attribute::hue: color.hue = HueOf(attributes.Value()); break;
        case Attribute::sat: color.sat = FractionOf(attributes.Value()); break;
        case Attribute::lum: color.lum = FractionOf(attributes.Value()); break;
        default: break;
        }
    }
    return color;
}

std::optional<ColorChoice> ChoiceOf(std::optional<Color> color) {
    if (!color) return std::nullopt;
    return LiteralOf(*color);
}

}  // namespace

void LiteralColor::ApplyTo(CHslColor& color) const {
    if (!red && !green && !blue) return;
    color.color = MakeColor(red.value_or(RedOf(color.color)), green.value_or(GreenOf(color.color)),
                            blue.value_or(BlueOf(color.color)));
    color.UpdateHsl();
}

void LiteralHsl::ApplyTo(CHslColor& color) const {
    if (!hue && !sat && !lum) return;
    Overlay(color.hue, hue);
    Overlay(color.sat, sat);
    Overlay(color.lum, lum);
    color.UpdateRgb();
}

std::optional<ColorChoice> ReadColorChoice(Parser& parser) {
    AttributeIterator& attributes = parser.Attributes();
    switch (parser.NameIn(Namespace::a)) {
    case Element::srgbClr: return ChoiceOf(attributes.ReadColorVal());
    case Element::prstClr: return ChoiceOf(attributes.ValOrEmpty().ParseNamedColor());
    case Element::sysClr: return ChoiceOf(attributes.ValOrEmpty().ParseSystemColor()).value_or(LiteralColor{});
    case Element::schemeClr: return attributes.ValOrEmpty().ParseEnum<ST_SchemeColorVal>();
    case Element::scrgbClr: return ReadRgbPercentages(attributes);
    case Element::hslClr: return ReadHsl(attributes);
    default: return std::nullopt;
    }
}

// Each transform belongs to one of the three kinds; the other two leave the colour alone.
void ApplyColorTransform(Parser& parser, CHslColor& color) {
    const Element transform = parser.NameIn(Namespace::a);
    const AttrValue value = parser.Attributes().ValOrEmpty();
    Overlay(color.alpha, TransformAlpha(transform, value, color.alpha));
    TransformRgb(transform, value, color).ApplyTo(color);
    TransformHsl(transform, value, color).ApplyTo(color);
}

}  // namespace qn
