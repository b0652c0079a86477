/*
 * Reads the run property at which the parser stands into a run's CCharFormat or a style's
 * RunProperties. The two ReadRunProperty overloads build a reader for that single element, with
 * the target type deduced from the argument, and Read picks the method for it. The methods are
 * shared, and kDirect marks where the targets part. A style also collects in `given` which fields
 * of the host's style record the source has set, a matter that a run does not have.
 */
#include "import/formats/run_property_reader.h"

#include <type_traits>

#include "hostdoc/format_records.h"
#include "import/features/fonts/font_table.h"
#include "import/formats/property_readers.h"
#include "import/parser.h"

namespace qn {
namespace {

// Reads one run property into a CCharFormat or a RunProperties.
template <class Target>
class RunPropertyReader {
public:
    RunPropertyReader(AttributeIterator& attributes, FontTable& fonts, Target& target)
        : attributes_(attributes), fonts_(fonts), target_(target) {}

    void Read(Element property) {
        switch (property) {
        case Element::b: ReadFlag(RunFlag::b, HostStyleRecord::kBold); break;
        case Element::i: ReadFlag(RunFlag::i, HostStyleRecord::kItalic); break;
        // Both kinds of strike note the same bit for the host, though their flags stay apart.
        case Element::strike: ReadFlag(RunFlag::strike, HostStyleRecord::kStrikeOut); break;
        case Element::dstrike: ReadFlag(RunFlag::dstrike, HostStyleRecord::kStrikeOut); break;
        case Element::bCs: ReadFlag(RunFlag::bCs); break;
        case Element::iCs: ReadFlag(RunFlag::iCs); break;
        case Element::cs: ReadFlag(RunFlag::cs); break;
        case Element::rtl: ReadFlag(RunFlag::rtl); break;
        case Element::caps: ReadFlag(RunFlag::caps); break;
        case Element::vanish: ReadFlag(RunFlag::vanish); break;
        case Element::specVanish: ReadFlag(RunFlag::specVanish); break;
        case Element::noProof: ReadFlag(RunFlag::noProof); break;
        case Element::sz: ReadSize(target_.size, HostStyleRecord::kSize); break;
        case Element::szCs: ReadSize(target_.size_cs); break;
        case Element::rFonts: ReadFonts(); break;
        case Element::lang: ReadLanguages(); break;
        case Element::color: ReadColor(); break;
        case Element::highlight: ReadHighlight(); break;
        case Element::shd: ReadRunShading(); break;
        case Element::u: ReadUnderline(); break;
        case Element::position: ReadPosition(); break;
        case Element::vertAlign: ReadVerticalAlign(); break;
        default: break;
        }
    }

private:
    static constexpr bool kDirect = std::is_same_v<Target, CCharFormat>;

    // The test is made at compile time, so CCharFormat needs no member `given`.
    void NoteGiven([[maybe_unused]] std::uint32_t property) {
        if constexpr (!kDirect) target_.given |= property;
    }

    // Empty text when there is no w:val.
    AttrValue ValOrEmpty() { return attributes_.FindAttribute(Attribute::val).value_or(AttrValue{}); }

    // Noted whether the value is on or off: a style with b set to "0" clears the flag and still
    // notes kBold, so that its "not bold" counts as a setting. A `given` of 0 notes nothing.
    void ReadFlag(RunFlag flag, std::uint32_t given = 0) {
        target_.flags.Set(flag, attributes_.ReadOnOffVal());
        NoteGiven(given);
    }

    // The field's type is left open because a run's size is assigned while a style's is stored
    // through Set. An unreadable size becomes 0, which a run takes over but a style ignores,
    // keeping its size and noting nothing.
    void ReadSize(auto& field, std::uint32_t given = 0) {
        const auto value = attributes_.FindAttribute(Attribute::val);
        if (!value) return;
        const std::int32_t size = Unwrapped(value->ParseHpsMeasure()).value_or(0);
        if constexpr (kDirect) {
            field = size;
        } else if (size != 0) {
            field.Set(size);
            NoteGiven(given);
        }
    }

    void ReadFonts() {
        // The slots for which this element has already named a theme font. In a style, asciiTheme
        // followed by ascii keeps the theme, as the slot is found here; in the reverse order the
        // theme is simply set last. On a run the first of these orders clears the theme again.
        FlagSet<FontSlot> themed;
        const auto read_face = [&](FontSlot slot) {
            auto& font = target_.fonts[ToUnderlying(slot)];
            // Stored even where a theme font wins, so the slot keeps both.
            font.index = fonts_.FindOrAddFont(attributes_.Value().Text());
            // On a run the later of face and theme font wins; in a style the theme font does.
            if (kDirect || !themed.Has(slot)) font.theme = std::optional<ST_Theme>{};
            // Only the ascii slot is noted, here and for theme fonts, so a style that names just
            // an eastAsia font leaves kFont out.
            if (slot == FontSlot::ascii) NoteGiven(HostStyleRecord::kFont);
        };
        const auto read_theme = [&](FontSlot slot) {
            const std::optional<ST_Theme> theme = attributes_.Value().template ParseEnum<ST_Theme>();
            // An unknown theme word clears the slot's theme, while the index stays as it is.
            target_.fonts[ToUnderlying(slot)].theme = theme;
            themed.Set(slot);
            if (slot == FontSlot::ascii) NoteGiven(HostStyleRecord::kFont);
        };

        while (attributes_.NextAttribute()) {
            switch (attributes_.WordAttribute()) {
            case Attribute::ascii: read_face(FontSlot::ascii); break;
            case Attribute::eastAsia: read_face(FontSlot::eastAsia); break;
            case Attribute::hAnsi: read_face(FontSlot::hAnsi); break;
            case Attribute::cs: read_face(FontSlot::cs); break;
            case Attribute::asciiTheme: read_theme(FontSlot::ascii); break;
            case Attribute::eastAsiaTheme: read_theme(FontSlot::eastAsia); break;
            case Attribute::hAnsiTheme: read_theme(FontSlot::hAnsi); break;
            case Attribute::cstheme: read_theme(FontSlot::cs); break;
            case Attribute::hint:
                // Set first, so that an unknown word gives a run the default hint. A style keeps
                // the hint that it had.
                if constexpr (kDirect) target_.font_hint = ST_Hint::default_;
                Overlay(target_.font_hint, FindValue<ST_Hint>(attributes_.Value().Text()));
                break;
            default: break;
            }
        }
    }

    void ReadLanguages() {
        // Text that is not a language gives 0 and replaces the earlier value; an attribute that is
        // absent leaves its field alone.
        const auto language = [this] { return attributes_.Value().ParseLang().value_or(0); };
        while (attributes_.NextAttribute()) {
            switch (attributes_.WordAttribute()) {
            case Attribute::val: target_.language = language(); break;
            case Attribute::eastAsia: target_.language_east_asia = language(); break;
            case Attribute::bidi: target_.language_bidi = language(); break;
            default: break;
            }
        }
    }

    // An inherited theme colour never survives a w:color, or "auto" could not undo it.
    void ReadColor() {
        // Starts empty, gathers the theme attributes in whatever order they come, and is stored
        // after the loop even if there were none.
        ThemeColorRef theme_color;
        while (attributes_.NextAttribute()) {
            if (attributes_.WordAttribute() == Attribute::val) {
                const std::optional<Color> color = attributes_.Value().ParseHexColor();
                Overlay(target_.color, color);
                // A colour that cannot be read is not noted, so it does not count as set by the
                // style.
                if (color) NoteGiven(HostStyleRecord::kColor);
            } else if (ReadThemeColorAttribute(attributes_, theme_color)) {
                NoteGiven(HostStyleRecord::kColor);
            }
        }
        target_.theme_color = theme_color;
    }

    void ReadHighlight() {
        // A missing or unknown colour becomes kAutoColor and is noted all the same, which ends an
        // inherited highlight.
        target_.highlight = ValOrEmpty().ParseHighlightColor().value_or(kAutoColor);
        NoteGiven(HostStyleRecord::kBackground);
    }

    void ReadRunShading() {
        // Shares kBackground with the highlight, since either one sets the background. When
        // ReadShading gives nothing, the earlier shading stays.
        if (const auto shading = ReadShading(attributes_, kDirect ? PropertyUse::direct : PropertyUse::recorded)) {
            target_.shading = *shading;
            NoteGiven(HostStyleRecord::kBackground);
        }
    }

    void ReadUnderline() {
        if (const auto value = attributes_.FindWordAttribute(Attribute::val)) {
            // An unknown kind of underline is still an underline and becomes a single one. Without
            // a w:val nothing changes.
            target_.underline = FindValue<ST_Underline>(value->Text()).value_or(ST_Underline::single);
            NoteGiven(HostStyleRecord::kUnderline);
        }
    }

    void ReadPosition() {
        // A missing or unreadable value is stored as 0 and noted, whereas a vertAlign without a
        // value is passed over. Both note kBaseline.
        target_.position = ValOrEmpty().ParseSignedHpsMeasure().value_or(0);
        NoteGiven(HostStyleRecord::kBaseline);
    }

    void ReadVerticalAlign() {
        if (const auto value = attributes_.FindAttribute(Attribute::val)) {
            target_.vertical_align = FindValue<ST_VerticalAlignRun>(value->Text()).value_or(ST_VerticalAlignRun::baseline);
            NoteGiven(HostStyleRecord::kBaseline);
        }
    }

    AttributeIterator& attributes_;
    FontTable& fonts_;
    Target& target_;
};

}  // namespace

void ReadRunProperty(Parser& parser, FontTable& fonts, CCharFormat& target) {
    RunPropertyReader(parser.Attributes(), fonts, target).Read(parser.WordElement());
}

void ReadRunProperty(Parser& parser, FontTable& fonts, RunProperties& target) {
    RunPropertyReader(parser.Attributes(), fonts, target).Read(parser.WordElement());
}

}  // namespace qn
