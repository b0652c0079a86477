/*
 * Checks that theme colors, fonts and styles are read and applied. Some tests import a whole
 * document and look at the run that refers to the theme; the others read a theme part directly
 * through ReadTheme(). ReadColor() and Transformed() put a single color element into such a theme
 * and return it resolved. Expected colors have blue in the highest byte and red in the lowest, so
 * 4F81BD appears as 0xBD814F.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "import/features/fonts/font_table.h"
#include "import/features/theme/color_reader.h"
#include "import/features/theme/theme_reader.h"
#include "support/host_document.h"
#include "support/opened_package.h"

namespace qn::test {
namespace {

std::string ThemeElements(const std::string& content) {
    return "<a:themeElements>" + content + "</a:themeElements>";
}

Theme ReadTheme(const std::string& elements) {
    OpenedPackage package(Docx().Theme(ThemeElements(elements)));
    FontTable fonts;
    Theme theme;
    ReadThemePart(package.index, package.parser, fonts, theme);
    return theme;
}

// As accent2 of a theme whose accent1 is 4F81BD.
CHslColor ReadColor(const std::string& xml) {
    // The tested color has a slot of its own, so it can refer to accent1 without referring to
    // itself.
    return ReadTheme("<a:clrScheme><a:accent1><a:srgbClr val='4F81BD'/></a:accent1><a:accent2>" + xml +
                     "</a:accent2></a:clrScheme>")
        .Slot(ST_SchemeColorVal::accent2);
}

CHslColor Transformed(const std::string& rgb, const std::string& transforms) {
    return ReadColor("<a:srgbClr val='" + rgb + "'>" + transforms + "</a:srgbClr>");
}

TEST(Theme, ColorsRuns) {
    const std::string theme = ThemeElements(
        "<a:clrScheme><a:dk1><a:sysClr val='windowText' lastClr='123456'/></a:dk1><a:lt2><a:srgbClr "
        "val='EEECE1'/></a:lt2>"
        "<a:accent1><a:srgbClr val='4F81BD'/></a:accent1></a:clrScheme>");
    // A tint of 99 is 0.6: the lightness of 4F81BD, 134 of 255, becomes 134 * 0.6 + 255 * 0.4 =
    // 182, that of 95B3D7. With both attributes the tint alone counts. text1 follows the system
    // color, not its lastClr, and a slot that the theme lacks gives the automatic color.
    const std::pair<std::string, std::uint32_t> cases[] = {
        {"'accent1' w:themeTint='99'", 0xD7B395},
        {"'accent1' w:themeShade='BF'", 0x916036},
        {"'accent1' w:themeShade='BF' w:themeTint='99'", 0xD7B395},
        {"'text1'", 0x000000},
        {"'background2'", 0xE1ECEE},
        {"'accent2' w:themeTint='99'", 0x40000000},
        {"'none'", 0x40000000},
    };
    for (const auto& [reference, expected] : cases) {
        Docx docx("<w:p>" + TextRun("x", "<w:color w:val='auto' w:themeColor=" + reference + "/>") + "</w:p>");
        // This has to come before the theme is added, because Theme() changes docx itself. The
        // Strict check below relies on that and still finds the theme.
        EXPECT_EQ(Import(docx).RunWith("x").color, 0x40000000U) << reference;
        EXPECT_EQ(Import(docx.Theme(theme)).RunWith("x").color, expected) << reference;
        EXPECT_EQ(Import(docx.Strict()).RunWith("x").color, expected) << reference;
    }
}

TEST(Theme, GivesFonts) {
    // The slot name alone selects the font, even an East Asian one given in the ascii attribute.
    // The minor font has no latin element, so its slot falls back.
    const auto font_of = [](const std::string& slot) {
        return Import(
                   Docx("<w:p>" + TextRun("x", "<w:rFonts w:asciiTheme='" + slot + "'/>") + "</w:p>")
                       .Theme(ThemeElements("<a:fontScheme><a:majorFont><a:latin typeface='Major'/><a:cs typeface=''/>"
                                            "<a:font script='Jpan' typeface='No'/></a:majorFont><a:minorFont>"
                                            "<a:ea typeface='East' charset='-122' pitchFamily='49'/></a:minorFont>"
                                            "</a:fontScheme>")))
            .RunWith("x")
            .font;
    };
    EXPECT_EQ(font_of("majorHAnsi").Face(), u"Major");
    EXPECT_EQ(font_of("majorBidi").Face(), u"Times New Roman");
    EXPECT_EQ(font_of("minorHAnsi").Face(), u"Times New Roman");
    // The charset is a signed byte in the XML and unsigned here: 256 - 122 = 134.
    EXPECT_EQ(font_of("minorEastAsia").charset, 134);
    EXPECT_EQ(font_of("minorEastAsia").pitch_and_family, 49);
}

TEST(DrawingColor, Choices) {
    // Fractions may be written as 50% or in units of 1/100000. The blue of 200000 lies beyond the
    // full value and yields 0, not 255. An automatic color ignores its transforms, while an
    // unknown system color starts as black and takes them.
    const std::pair<const char*, Color> cases[] = {
        {"<a:prstClr val='red'/>", 0x0000FF},
        {"<a:schemeClr val='accent1'/>", 0xBD814F},
        {"<a:schemeClr val='phClr'/>", kAutoColor},
        {"<a:scrgbClr r='100000' g='50%' b='200000'/>", 0x0080FF},
        {"<a:hslClr hue='0' sat='100000' lum='25000'/>", 0x00007F},
        {"<a:srgbClr val='auto'><a:red val='100000'/></a:srgbClr>", kAutoColor},
        {"<a:sysClr val='bogus'><a:red val='100000'/></a:sysClr>", 0x0000FF},
    };
    for (const auto& [xml, expected] : cases) EXPECT_EQ(ReadColor(xml).color, expected) << xml;
}

TEST(DrawingColor, Transforms) {
    // Transforms apply in the order written, and their results are held within range. The hue is
    // in 1/60000 degree: 120 degrees plus 30000000 passes the full circle and stops at its end,
    // red, instead of wrapping to 260. For greenOff, 66 is 102, and 102 - 51 = 51 gives 33.
    const std::tuple<const char*, const char*, Color> cases[] = {
        {"000000", "<a:lumOff val='0'/>", kAutoColor},
        {"000000", "<a:lumOff val='bogus'/><a:gamma/>", 0x000000},
        {"FF0000", "<a:lumMod val='50000'/><a:lumOff val='0'/>", 0x00007F},
        {"FF0000", "<a:shade val='50000'/>", 0x00007F},
        {"FF0000", "<a:tint val='50000'/>", 0x7F7FFF},
        {"FF0000", "<a:lum val='100000'/>", 0xFFFFFF},
        {"FF0000", "<a:sat val='0'/>", 0x7F7F7F},
        {"FF0000", "<a:satMod val='50000'/><a:satOff val='-90000'/>", 0x7F7F7F},
        {"00FF00", "<a:hueOff val='30000000'/>", 0x0000FF},
        {"00FF00", "<a:hueMod val='0'/>", 0x0000FF},
        {"00FF00", "<a:hue val='0'/>", 0x0000FF},
        {"006600", "<a:greenOff val='-20000'/>", 0x003300},
        {"FFFF00", "<a:greenOff val='-2147483648'/><a:lumMod val='50000'/>", 0x00007F},
        {"646464", "<a:redMod val='2147483647'/><a:blueMod val='50000'/><a:green val='0'/>", 0x3200FF},
        {"C86432", "<a:comp/>", 0x966400},
        {"646464", "<a:comp/>", 0x646464},
        {"C86432", "<a:inv/>", 0xCD9B37},
        {"C86432", "<a:gray/>", 0x747474},
    };
    for (const auto& [rgb, transforms, expected] : cases) {
        EXPECT_EQ(Transformed(rgb, transforms).color, expected) << rgb << transforms;
    }
    // Opaque is 5000. The steps give 2500, then 1250, and the offset of one percent adds 50.
    EXPECT_EQ(Transformed("FF0000", "<a:alpha val='50000'/><a:alphaMod val='50000'/><a:alphaOff val='1000'/>").alpha,
              1300);
    EXPECT_EQ(Transformed("FF0000", "<a:alphaMod val='2147483647'/>").alpha, 5000);
}

TEST(Theme, StylesAreReplayedWithThePlaceholderButWithoutTransforms) {
    // An unknown element in the fill list keeps its place, so the indexes of the fills after it do
    // not shift. In the line list it is skipped, and the ln comes first.
    const Theme theme = ReadTheme(
        "<a:fmtScheme><a:fillStyleLst><a:extLst/><a:gradFill/>"
        "<a:solidFill><a:schemeClr val='phClr'><a:inv/></a:schemeClr></a:solidFill></a:fillStyleLst>"
        "<a:lnStyleLst><a:extLst/><a:ln w='12700'><a:solidFill><a:srgbClr "
        "val='FF0000'/></a:solidFill></a:ln></a:lnStyleLst>"
        "<a:bgFillStyleLst><a:noFill/></a:bgFillStyleLst></a:fmtScheme>");
    const CHslColor placeholder{.color = 0x123456, .alpha = 100};
    const auto fill_of = [&](const FillStyle& style) {
        ShapeFill fill;
        theme.ReplayFillStyle(style, placeholder, fill);
        return std::tuple(fill.kind, fill.color.color, fill.color.alpha);
    };
    EXPECT_EQ(fill_of(theme.fill_styles.at(0)), std::tuple(FillKind::unknown, kAutoColor, 5000));
    EXPECT_EQ(fill_of(theme.fill_styles.at(1)), std::tuple(FillKind::gradFill, kAutoColor, 5000));
    // The inversion in the style is left out; with it, the placeholder would not come back as
    // 0x123456.
    EXPECT_EQ(fill_of(theme.fill_styles.at(2)), std::tuple(FillKind::solidFill, 0x123456U, 100));
    EXPECT_EQ(theme.background_fill_styles.at(0).kind, FillKind::noFill);

    ShapeLine line;
    theme.ReplayLineStyle(theme.line_styles.at(0), placeholder, line);
    // 12700 EMU are one point, or 20 twentieths.
    EXPECT_EQ(line.width, 20);
    EXPECT_EQ(line.fill.kind, FillKind::solidFill);
    // The line names a color of its own, so the placeholder does not replace it.
    EXPECT_EQ(line.fill.color.color, 0x0000FFU);
}

}  // namespace
}  // namespace qn::test
