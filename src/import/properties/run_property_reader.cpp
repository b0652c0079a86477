/*
 * Reads one child of a run's properties at a time, into either a direct format or the record of a
 * style. Read picks the property by the element; fonts, languages, colours and shading walk
 * several attributes, while the rest take a single value. The same templates serve both targets,
 * but kDirect makes them differ where a value is bad or attributes compete. NoteGiven collects the
 * host properties that a style states and does nothing for a direct format.
 */
#include "import/properties/run_property_reader.h"

#include <type_traits>

#include "hostdoc/records/format_records.h"
#include "import/features/fonts/font_table.h"
#include "import/parser.h"
#include "import/properties/property_readers.h"

namespace qn {
namespace {

template <class Target>
constexpr bool kDirect = std::is_same_v<Target, CCharFormat>;

// The host wants to know which properties a style states.
void NoteGiven(CCharFormat& /*format*/, std::uint32_t /*property*/) {}

// Bits are only ever added here. A property without a host bit passes 0, which changes nothing.
void NoteGiven(RunProperties& properties, std::uint32_t property) {
    properties.given |= property;
}

template <class Target>
void ReadFlag(AttributeIterator& attributes, Target& target, RunFlag flag, std::uint32_t given = 0) {
    target.flags.Set(flag, attributes.ReadOnOffVal());
    NoteGiven(target, given);
}

// Without val nothing changes. A size that cannot be read counts as 0, which a direct format
// stores but a style passes over, leaving its field and its given bits as they were. One that
// wraps to a negative number becomes 2147483647.
template <class Target, class Field>
void ReadSize(AttributeIterator& attributes, Target& target, Field& field, std::uint32_t given = 0) {
    const auto value = attributes.FindAttribute(Attribute::val);
    if (!value) return;
    const std::int32_t size = Unwrapped(value->ParseHpsMeasure()).value_or(0);
    if constexpr (kDirect<Target>) {
        field = size;
    } else if (size != 0) {
        field.Set(size);
        NoteGiven(target, given);
    }
}

// An inherited theme colour never survives a w:color, or "auto" could not undo it.
template <class Target>
void ReadColor(AttributeIterator& attributes, Target& target) {
    // Collected apart and stored once after the loop, so that the order of the attributes does not
    // matter.
    ThemeColorRef theme_color;
    while (attributes.NextAttribute()) {
        if (attributes.WordAttribute() == Attribute::val) {
            const std::optional<Color> color = attributes.Value().ParseHexColor();
            // A colour that cannot be read keeps the old one and is not noted as given.
            Overlay(target.color, color);
            if (color) NoteGiven(target, HostStyleRecord::kColor);
        } else if (ReadThemeColorAttribute(attributes, theme_color)) {
            NoteGiven(target, HostStyleRecord::kColor);
        }
    }
    target.theme_color = theme_color;
}

}  // namespace

template <class Target>
void RunPropertyReader<Target>::Read(Target& target) {
    AttributeIterator& attributes = parser_.Attributes();
    switch (parser_.WordElement()) {
    case Element::b: ReadFlag(attributes, target, RunFlag::b, HostStyleRecord::kBold); break;
    case Element::i: ReadFlag(attributes, target, RunFlag::i, HostStyleRecord::kItalic); break;
    case Element::strike: ReadFlag(attributes, target, RunFlag::strike, HostStyleRecord::kStrikeOut); break;
    // Shares its host bit with strike, as the host font has one strike-out for both.
    case Element::dstrike: ReadFlag(attributes, target, RunFlag::dstrike, HostStyleRecord::kStrikeOut); break;
    case Element::bCs: ReadFlag(attributes, target, RunFlag::bCs); break;
    case Element::iCs: ReadFlag(attributes, target, RunFlag::iCs); break;
    case Element::cs: ReadFlag(attributes, target, RunFlag::cs); break;
    case Element::rtl: ReadFlag(attributes, target, RunFlag::rtl); break;
    case Element::caps: ReadFlag(attributes, target, RunFlag::caps); break;
    case Element::vanish: ReadFlag(attributes, target, RunFlag::vanish); break;
    case Element::noProof: ReadFlag(attributes, target, RunFlag::noProof); break;
    case Element::sz: ReadSize(attributes, target, target.size, HostStyleRecord::kSize); break;
    case Element::szCs: ReadSize(attributes, target, target.size_cs); break;
    case Element::rFonts: ReadFonts(target); break;
    case Element::lang: ReadLanguages(target); break;
    case Element::color: ReadColor(attributes, target); break;
    case Element::highlight:
        // An unknown highlight replaces the earlier one with none and still counts as given.
        target.highlight = attributes.ValOrEmpty().ParseHighlightColor().value_or(kAutoColor);
        NoteGiven(target, HostStyleRecord::kBackground);
        break;
    case Element::shd:
        if (const auto shading =
                ReadShading(attributes, kDirect<Target> ? PropertyUse::direct : PropertyUse::recorded)) {
            target.shading = *shading;
            NoteGiven(target, HostStyleRecord::kBackground);
        }
        break;
    case Element::u:
        // Without val the underline stays as it is, while an unknown val gives a single line.
        if (const auto value = attributes.FindWordAttribute(Attribute::val)) {
            target.underline = value->ParseEnum<ST_Underline>().value_or(ST_Underline::single);
            NoteGiven(target, HostStyleRecord::kUnderline);
        }
        break;
    case Element::position:
        target.position = attributes.ValOrEmpty().ParseSignedHpsMeasure().value_or(0);
        // Position and vertical alignment share this bit, since both end up in the one baseline
        // offset of a host run.
        NoteGiven(target, HostStyleRecord::kBaseline);
        break;
    case Element::vertAlign:
        if (const auto value = attributes.FindAttribute(Attribute::val)) {
            target.vertical_align = value->ParseEnum<ST_VerticalAlignRun>().value_or(ST_VerticalAlignRun::baseline);
            NoteGiven(target, HostStyleRecord::kBaseline);
        }
        break;
    default: break;
    }
}

template <class Target>
void RunPropertyReader<Target>::ReadFonts(Target& target) {
    AttributeIterator& attributes = parser_.Attributes();
    // Slots whose theme font was read from this element. With asciiTheme before ascii, a run ends
    // up with the face, because read_face clears the theme, while a style keeps the theme. In the
    // other order the theme font wins in both.
    FlagSet<FontSlot> themed;
    const auto stated_font = [&target](FontSlot slot) -> auto& {
        // Only the ascii slot tells the host that a style states a font; a style that gives just
        // eastAsia leaves the bit unset.
        if (slot == FontSlot::ascii) NoteGiven(target, HostStyleRecord::kFont);
        return target.fonts[ToUnderlying(slot)];
    };
    const auto read_face = [&](FontSlot slot) {
        auto& font = stated_font(slot);
        // The face is stored even where the theme font wins.
        font.index = fonts_.FindOrAddFont(attributes.Value().Text());
        // On a run the later of face and theme font wins; in a style the theme font does.
        if (kDirect<Target> || !themed.Has(slot)) font.theme = std::optional<ST_Theme>{};
    };
    const auto read_theme = [&](FontSlot slot) {
        stated_font(slot).theme = attributes.Value().ParseEnum<ST_Theme>();
        themed.Set(slot);
    };

    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::ascii: read_face(FontSlot::ascii); break;
        case Attribute::eastAsia: read_face(FontSlot::eastAsia); break;
        case Attribute::hAnsi: read_face(FontSlot::hAnsi); break;
        case Attribute::cs: read_face(FontSlot::cs); break;
        case Attribute::asciiTheme: read_theme(FontSlot::ascii); break;
        case Attribute::eastAsiaTheme: read_theme(FontSlot::eastAsia); break;
        case Attribute::hAnsiTheme: read_theme(FontSlot::hAnsi); break;
        case Attribute::cstheme: read_theme(FontSlot::cs); break;
        case Attribute::hint:
            // On a run an unknown hint falls back to the default; in a style it leaves the earlier
            // hint.
            if constexpr (kDirect<Target>) target.font_hint = ST_Hint::default_;
            Overlay(target.font_hint, attributes.Value().ParseEnum<ST_Hint>());
            break;
        default: break;
        }
    }
}

template <class Target>
void RunPropertyReader<Target>::ReadLanguages(Target& target) {
    AttributeIterator& attributes = parser_.Attributes();
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::val: target.language = CurrentLanguage(); break;
        case Attribute::eastAsia: target.language_east_asia = CurrentLanguage(); break;
        case Attribute::bidi: target.language_bidi = CurrentLanguage(); break;
        default: break;
        }
    }
}

// Looks the tag up by its text and parses it only on a miss. A tag that cannot be parsed is kept
// as 0, so it is not parsed again either.
template <class Target>
std::uint16_t RunPropertyReader<Target>::CurrentLanguage() {
    const AttrValue tag = parser_.Attributes().Value();
    auto known = languages_.find(tag.Text());
    if (known == languages_.end()) known = languages_.emplace(tag.Text(), tag.ParseLang().value_or(0)).first;
    return known->second;
}

// The member templates are defined here and not in the header, so another target type needs its
// own line to link.
template class RunPropertyReader<CCharFormat>;
template class RunPropertyReader<RunProperties>;

}  // namespace qn
