/*
 * Turns the settings part into the fields of Settings and a rearranged set of theme colours.
 * Handlers go down level by level: the root admits the children of w:settings, and the compat
 * element gets a handler of its own. They share one attribute iterator, which stands at the
 * current element. An element that is absent leaves its default alone. The colour mapping works on
 * what the theme holds at that moment, so the theme has to be filled beforehand.
 */
#include "import/features/settings.h"

#include <optional>

#include "import/features/theme/theme.h"
#include "import/package_index.h"
#include "import/parser.h"

namespace qn {
namespace {

using Slot = ST_SchemeColorVal;

// The dark and light colours come from the dk and lt slots, while TargetSlot writes to bg and tx.
// light2 leaves the switch and gets its slot from the last line, so that each path returns a
// value.
Slot SourceSlot(ST_ColorSchemeIndex color) {
    switch (color) {
    case ST_ColorSchemeIndex::accent1: return Slot::accent1;
    case ST_ColorSchemeIndex::accent2: return Slot::accent2;
    case ST_ColorSchemeIndex::accent3: return Slot::accent3;
    case ST_ColorSchemeIndex::accent4: return Slot::accent4;
    case ST_ColorSchemeIndex::accent5: return Slot::accent5;
    case ST_ColorSchemeIndex::accent6: return Slot::accent6;
    case ST_ColorSchemeIndex::dark1: return Slot::dk1;
    case ST_ColorSchemeIndex::dark2: return Slot::dk2;
    case ST_ColorSchemeIndex::followedHyperlink: return Slot::folHlink;
    case ST_ColorSchemeIndex::hyperlink: return Slot::hlink;
    case ST_ColorSchemeIndex::light1: return Slot::lt1;
    case ST_ColorSchemeIndex::light2: break;
    }
    return Slot::lt2;
}

// Nothing for an attribute that names no colour, which MapColorScheme then passes over.
std::optional<Slot> TargetSlot(Attribute name) {
    switch (name) {
    case Attribute::accent1: return Slot::accent1;
    case Attribute::accent2: return Slot::accent2;
    case Attribute::accent3: return Slot::accent3;
    case Attribute::accent4: return Slot::accent4;
    case Attribute::accent5: return Slot::accent5;
    case Attribute::accent6: return Slot::accent6;
    case Attribute::bg1: return Slot::bg1;
    case Attribute::bg2: return Slot::bg2;
    case Attribute::t1: return Slot::tx1;
    case Attribute::t2: return Slot::tx2;
    case Attribute::hyperlink: return Slot::hlink;
    case Attribute::followedHyperlink: return Slot::folHlink;
    default: return std::nullopt;
    }
}

// The handlers of the settings part.
class SettingsReader {
public:
    SettingsReader(Parser& parser, Settings& settings, Theme& theme)
        : parser_(parser), attributes_(parser.Attributes()), settings_(settings), theme_(theme) {}

    void OnSettingsRoot() {
        // With any other root nothing is read and the settings keep their defaults.
        if (parser_.WordElement() == Element::settings) parser_.Descend(Bind<&SettingsReader::OnSettingsChild>(this));
    }

private:
    void OnSettingsChild() {
        switch (parser_.WordElement()) {
        case Element::defaultTabStop: ReadDefaultTabStop(); break;
        case Element::bordersDoNotSurroundHeader:
            // The element says the opposite of the field: on gives false, and an explicit off
            // gives true.
            settings_.borders_surround_header = !attributes_.ReadOnOffVal();
            break;
        case Element::bordersDoNotSurroundFooter:
            settings_.borders_surround_footer = !attributes_.ReadOnOffVal();
            break;
        // Once on, it stays on: a later element that says off does not clear it.
        case Element::evenAndOddHeaders: settings_.even_and_odd_headers |= attributes_.ReadOnOffVal(); break;
        case Element::displayBackgroundShape: settings_.shows_page_color = attributes_.ReadOnOffVal(); break;
        case Element::compat: parser_.Descend(Bind<&SettingsReader::OnCompatChild>(this)); break;
        case Element::clrSchemeMapping: MapColorScheme(); break;
        default: break;
        }
    }

    void OnCompatChild() {
        if (parser_.WordElement() == Element::compatSetting) {
            ReadCompatSetting();
            return;
        }
        // Strict documents have neither option.
        if (parser_.Space() != Namespace::w || !attributes_.ReadOnOffVal()) return;
        // Reached just for options that are on. One that is present but off leaves the default of
        // true.
        switch (parser_.Name()) {
        case Element::doNotUseHTMLParagraphAutoSpacing: settings_.html_paragraph_auto_spacing = false; break;
        case Element::noTabHangInd: settings_.tab_at_hanging_indent = false; break;
        default: break;
        }
    }

    // The name and the value may come in either order, so both are gathered before anything is
    // stored. With the name compatibilityMode and the value 15 the mode becomes 15, and
    // IndentsTablesToText turns false, since 15 is not below 15.
    void ReadCompatSetting() {
        bool is_mode = false;
        std::optional<std::int32_t> mode;
        while (attributes_.NextAttribute()) {
            switch (attributes_.WordAttribute()) {
            case Attribute::name: is_mode = attributes_.Value().Text() == u"compatibilityMode"; break;
            case Attribute::val: mode = attributes_.Value().ParseInt32(); break;
            default: break;
            }
        }
        // A setting of another name, or a value that is no number, leaves the mode as it was.
        if (is_mode && mode) settings_.compatibility_mode = *mode;
    }

    void ReadDefaultTabStop() {
        if (const auto value = attributes_.FindWordAttribute(Attribute::val)) {
            // A value that cannot be read gives 720, even if an earlier element had set another
            // interval. Without the attribute the interval stays as it is.
            settings_.default_tab_interval = value->ParseTwipsMeasure().value_or(Settings::kDefaultTabInterval);
        }
    }

    void MapColorScheme() {
        // If accent1 is mapped to accent2 and accent2 to accent1, reading from the live colours
        // would give both the old accent2, because accent1 is overwritten first.
        const Theme::ColorScheme before = theme_.colors;  // two slots may change places
        while (attributes_.NextAttribute()) {
            const auto target = TargetSlot(attributes_.WordAttribute());
            const auto source = attributes_.Value().ParseEnum<ST_ColorSchemeIndex>();
            // An unknown attribute or colour name skips that one pair; the others still count.
            // Slots that are not a target keep their colour.
            if (target && source) theme_.Slot(*target) = before[ToUnderlying(SourceSlot(*source))];
        }
    }

    Parser& parser_;
    AttributeIterator& attributes_;
    Settings& settings_;
    Theme& theme_;
};

}  // namespace

void ReadSettingsPart(PackageIndex& package, Parser& parser, Settings& settings, Theme& theme) {
    // The handler holds the address of this local reader, so it may be called just while ParsePart
    // runs.
    SettingsReader reader(parser, settings, theme);
    package.ParsePart(WellKnownPart::settings, Bind<&SettingsReader::OnSettingsRoot>(&reader));
}

}  // namespace qn
