/*
 * Reads the colours, fonts, fills and line styles of a theme part into a Theme. ReadThemePart
 * first gives the theme's fonts the default font, then parses the part, and at the end copies the
 * slots that have no element of their own from those that do. In between, ThemeReader walks down
 * the tree: a handler checks the element it is called for and descends with the handler for that
 * element's children. Handlers take no arguments, so they tell their place from the parent element
 * and from the style recorded last.
 */
#include "import/features/theme/theme_reader.h"

#include "import/features/fonts/font_table.h"
#include "import/features/theme/color_reader.h"
#include "import/package_index.h"

namespace qn {
namespace {

// Doubles as the filter for the children of a:clrScheme: for an element that is no slot it gives
// nothing, and no colour is read.
std::optional<ST_SchemeColorVal> SchemeSlotOf(Element element) {
    switch (element) {
    case Element::accent1: return ST_SchemeColorVal::accent1;
    case Element::accent2: return ST_SchemeColorVal::accent2;
    case Element::accent3: return ST_SchemeColorVal::accent3;
    case Element::accent4: return ST_SchemeColorVal::accent4;
    case Element::accent5: return ST_SchemeColorVal::accent5;
    case Element::accent6: return ST_SchemeColorVal::accent6;
    case Element::dk1: return ST_SchemeColorVal::dk1;
    case Element::dk2: return ST_SchemeColorVal::dk2;
    case Element::lt1: return ST_SchemeColorVal::lt1;
    case Element::lt2: return ST_SchemeColorVal::lt2;
    case Element::hlink: return ST_SchemeColorVal::hlink;
    case Element::folHlink: return ST_SchemeColorVal::folHlink;
    default: return std::nullopt;
    }
}

FontEntry ReadThemeFont(AttributeIterator& attributes) {
    const auto signed_byte = [&attributes] {
        // The attribute is a signed number and the record holds an unsigned byte, so the bits are
        // kept rather than the value: a charset of -122 is stored as 134. Text that does not parse
        // gives 0.
        return static_cast<std::uint8_t>(attributes.Value().ParseInt8().value_or(0));
    };

    FontEntry font(kDefaultFace);
    while (attributes.NextAttribute()) {
        switch (attributes.Name()) {
        case Attribute::typeface:
            // An empty typeface leaves kDefaultFace in place, so that the entry still has a face
            // to be found by.
            if (const std::u16string_view face = attributes.Value().Text(); !face.empty()) font.SetFace(face);
            break;
        case Attribute::charset: font.record.charset = signed_byte(); break;
        case Attribute::pitchFamily: font.record.pitch_and_family = signed_byte(); break;
        default: break;
        }
    }
    return font;
}

class ThemeReader {
public:
    ThemeReader(Parser& parser, FontTable& fonts, Theme& theme)
        : parser_(parser), fonts_(fonts), theme_(theme), colors_(parser, theme) {}

    void OnThemeRoot() {
        if (Name() == Element::theme) Descend<&ThemeReader::OnThemeChild>();
    }

private:
    Element Name() const { return parser_.NameIn(Namespace::a); }

    template <auto Handler>
    void Descend() {
        parser_.Descend(Bind<Handler>(this));
    }

    void OnThemeChild() {
        if (Name() == Element::themeElements) Descend<&ThemeReader::OnThemeElementsChild>();
    }

    void OnThemeElementsChild() {
        switch (Name()) {
        case Element::clrScheme: Descend<&ThemeReader::OnClrScheme>(); break;
        case Element::fontScheme: Descend<&ThemeReader::OnFontScheme>(); break;
        case Element::fmtScheme: Descend<&ThemeReader::OnFmtScheme>(); break;
        default: break;
        }
    }

    void OnClrScheme() {
        if (const auto slot = SchemeSlotOf(Name())) colors_.ReadColor(theme_.Slot(*slot));
    }

    void OnFontScheme() {
        if (Name() == Element::majorFont || Name() == Element::minorFont) Descend<&ThemeReader::OnThemeFont>();
    }

    void OnThemeFont() {
        // The children have the same names under a:majorFont and a:minorFont, so the parent picks
        // the slot. Children other than the three below, such as the a:font of a script, leave the
        // slots as they are.
        const auto read = [this](ST_Theme major, ST_Theme minor) {
            theme_.Font(parser_.ParentElementToken() == Element::majorFont ? major : minor) =
                fonts_.FindOrAddCurrentFont(ReadThemeFont(parser_.Attributes()));
        };
        switch (Name()) {
        case Element::latin: read(ST_Theme::majorAscii, ST_Theme::minorAscii); break;
        case Element::cs: read(ST_Theme::majorBidi, ST_Theme::minorBidi); break;
        case Element::ea: read(ST_Theme::majorEastAsia, ST_Theme::minorEastAsia); break;
        default: break;
        }
    }

    void OnFmtScheme() {
        switch (Name()) {
        case Element::fillStyleLst:
        case Element::bgFillStyleLst: Descend<&ThemeReader::RecordFillStyle>(); break;
        case Element::lnStyleLst: Descend<&ThemeReader::RecordLineStyle>(); break;
        default: break;
        }
    }

    // Shapes refer to a style by its position, so a child that is no fill takes up an entry too.
    void RecordFillStyle() {
        const bool background = parser_.ParentElementToken() == Element::bgFillStyleLst;
        RecordFill((background ? theme_.background_fill_styles : theme_.fill_styles).emplace_back());
    }

    void RecordLineStyle() {
        // Unlike in the fill lists, a child that is not a:ln takes up no entry here.
        if (Name() != Element::ln) return;
        LineStyle& style = theme_.line_styles.emplace_back();
        if (const auto width = parser_.Attributes().FindAttribute(Attribute::w)) {
            // Without the attribute the width that LineStyle starts with stays; one that does not
            // parse becomes 0.
            style.width = width->ParseLineWidth().value_or(0);
        }
        Descend<&ThemeReader::OnLineStyleChild>();
    }

    void OnLineStyleChild() {
        std::optional<FillStyle>& fill = theme_.line_styles.back().fill;
        // The first fill of the line counts, and a later one finds the place taken. The line is
        // the last of the list, since its children are read before the next a:ln adds another.
        if (!fill && IsLineFill(FillKindOf(parser_))) RecordFill(fill.emplace());
    }

    // For a fill that is not solid the kind is all that is kept. For a solid one, fill_ tells
    // RecordColorChoice where the colour goes; it points into the theme's lists and is set anew
    // before each descent, so it must not be used after another style is added.
    void RecordFill(FillStyle& style) {
        style.kind = FillKindOf(parser_);
        if (style.kind != FillKind::solidFill) return;
        fill_ = &style;
        Descend<&ThemeReader::RecordColorChoice>();
    }

    // A style's colour is used without its transforms, so they are not kept.
    void RecordColorChoice() {
        if (!fill_->color) fill_->color = ReadColorChoice(parser_);
    }

    Parser& parser_;
    FontTable& fonts_;
    Theme& theme_;
    ColorReader colors_;
    FillStyle* fill_ = nullptr;
};

}  // namespace

void ReadThemePart(PackageIndex& package, Parser& parser, FontTable& fonts, Theme& theme) {
    // Must come before the parse, which overwrites the fonts that the part names.
    theme.fonts.fill(fonts.FindOrAddDefaultFont());

    ThemeReader reader(parser, fonts, theme);
    package.ParsePart(WellKnownPart::theme, Bind<&ThemeReader::OnThemeRoot>(&reader));

    // Must come after the parse, since these slots have no element in the part and take what was
    // read for their counterparts.
    theme.Font(ST_Theme::majorHAnsi) = theme.Font(ST_Theme::majorAscii);
    theme.Font(ST_Theme::minorHAnsi) = theme.Font(ST_Theme::minorAscii);
    theme.Slot(ST_SchemeColorVal::bg1) = theme.Slot(ST_SchemeColorVal::lt1);
    theme.Slot(ST_SchemeColorVal::bg2) = theme.Slot(ST_SchemeColorVal::lt2);
    theme.Slot(ST_SchemeColorVal::tx1) = theme.Slot(ST_SchemeColorVal::dk1);
    theme.Slot(ST_SchemeColorVal::tx2) = theme.Slot(ST_SchemeColorVal::dk2);
}

}  // namespace qn
