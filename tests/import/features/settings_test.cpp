/*
 * Builds small documents and checks what the import takes from their settings and properties.
 * Learned runs just the two part readers on an opened package and exposes the structures they
 * fill, while Import converts the whole document, so a setting is judged by its effect on tabs,
 * colours or the info block. Each test builds its own documents and shares no state with the
 * others.
 */
#include "import/features/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "import/features/document_properties.h"
#include "import/features/theme/theme.h"
#include "support/host_document.h"
#include "support/opened_package.h"

namespace qn::test {
namespace {

// What the import learns from the settings and the properties; most of it shows only far away in the result.
struct Learned {
    // The package and the theme live only while the readers run; the two filled structures are
    // what remains.
    explicit Learned(const Docx& docx) {
        OpenedPackage package(docx);
        Theme theme;
        ReadSettingsPart(package.index, package.parser, settings, theme);
        ReadDocPropsParts(package.index, package.parser, properties);
    }

    Settings settings;
    DocumentProperties properties;
};

TEST(SettingsImport, DefaultTabStopsFollowTheInterval) {
    const auto tabs = [](const std::string& settings) {
        return Import(Docx(Paragraph("x")).Settings(settings)).ParagraphWith("x").para.tabs;
    };
    const HostTabRow wide = tabs("<w:defaultTabStop w:val='5000'/>");
    // Stop i stands at (i + 1) * 5000. The seventh would be at 35000, beyond a signed 16-bit
    // position, so it is held at 32767.
    EXPECT_EQ(wide[0].position, 5000);
    EXPECT_EQ(wide[5].position, 30000);
    EXPECT_EQ(wide[6], (HostTab{HostTabKind::left, 32767}));
    EXPECT_EQ(tabs("")[0].position, 720);
    // A value that is no number gives the same 720 as no setting at all.
    EXPECT_EQ(tabs("<w:defaultTabStop w:val='wide'/>")[0].position, 720);
}

TEST(SettingsImport, ReadsSwitchesAndIgnoresCompatibilityOptionsInStrict) {
    Docx docx;
    docx.Settings(
        "<w:bordersDoNotSurroundHeader/><w:bordersDoNotSurroundFooter w:val='0'/><w:evenAndOddHeaders/>"
        "<w:compat><w:noTabHangInd/><w:doNotUseHTMLParagraphAutoSpacing/></w:compat>");
    const Settings transitional = Learned(docx).settings;
    // The elements are negative and the fields positive: an element that is on gives false, and
    // the footer's, switched off with 0, leaves true.
    EXPECT_FALSE(transitional.borders_surround_header);
    EXPECT_TRUE(transitional.borders_surround_footer);
    EXPECT_FALSE(transitional.tab_at_hanging_indent);
    EXPECT_FALSE(transitional.html_paragraph_auto_spacing);

    // Strict is applied after the first reading, to the same settings. What stands inside w:compat
    // no longer counts, while the headers switch outside it does.
    const Settings strict = Learned(docx.Strict()).settings;
    EXPECT_TRUE(strict.even_and_odd_headers);
    EXPECT_TRUE(strict.tab_at_hanging_indent);

    EXPECT_FALSE(Learned(Docx().Settings("<w:evenAndOddHeaders w:val='false'/>")).settings.even_and_odd_headers);
}

TEST(SettingsImport, TheColorMappingCanExchangeTwoSlots) {
    const auto text = [](const std::string& color) {
        return "<w:p>" + TextRun(color, "<w:color w:val='auto' w:themeColor='" + color + "'/>") + "</w:p>";
    };
    const HostView host =
        Import(Docx(text("accent1") + text("accent2") + text("text1"))
                   .Theme("<a:themeElements><a:clrScheme><a:accent1><a:srgbClr val='FF0000'/></a:accent1>"
                          "<a:accent2><a:srgbClr val='00FF00'/></a:accent2>"
                          "<a:dk2><a:srgbClr val='0000FF'/></a:dk2></a:clrScheme></a:themeElements>")
                   .Settings("<w:clrSchemeMapping w:accent1='accent2' w:accent2='accent1' w:t1='dark2'/>"));
    // Both slots must be looked up in the unmapped theme; copying one over the other in place
    // would lose a colour. The host keeps red in the lowest byte, so the 0000FF of dk2 arrives as
    // 0xFF0000.
    EXPECT_EQ(host.RunWith("accent1").color, 0x00FF00U);
    EXPECT_EQ(host.RunWith("accent2").color, 0x0000FFU);
    EXPECT_EQ(host.RunWith("text1").color, 0xFF0000U);
}

TEST(PropertiesImport, TheTitleIsCutToFitItsLengthField) {
    const auto with_title = [](const std::string& title) {
        return Import(Docx()
                          .CoreProperties("<dc:title>" + title + "</dc:title>")
                          .Styles("<w:style w:styleId='Normal'><w:name w:val='Normal'/></w:style>"));
    };
    EXPECT_EQ(with_title("A").Info().title, u"A");
    EXPECT_EQ(with_title("A").Info().head.title_bytes, 4);
    const HostView endless = with_title(std::string(40000, 'A'));
    // The field counts bytes of UTF-16 with the terminator: "A" gives (1 + 1) * 2 = 4, and 32766
    // characters give 65534, the largest even number in 16 bits.
    EXPECT_EQ(endless.Info().head.title_bytes, 65534);
    EXPECT_THAT(endless.StyleNames(), testing::ElementsAre("Normal"));
}

TEST(PropertiesImport, KnowsThePackagesOfThisFilter) {
    struct Case {
        std::string application;
        bool ours;
        bool first_cell_margin_rule;
    };
    // Surrounding spaces and a letter after the last number do no harm, but the name is
    // case-sensitive and needs a version. Only one exact release lacks the margin rule. 4294967310
    // is 2^32 + 14 and must not wrap round to 14.
    const Case cases[] = {
        {" QN_DOX 14.0.100.500 ", true, false},      {"QN_DOX 14.0.100.500b", true, false},
        {"QN_DOX 14.0.100.501", true, true},         {"QN_DOX 14.0.100", true, true},
        {"QN_DOX 4294967310.0.100.500", true, true}, {"QN_DOX ", false, true},
        {"qn_dox 14.0.100.500", false, true},
    };
    for (const Case& test : cases) {
        const DocumentProperties properties =
            Learned(Docx().AppProperties("<Application>" + test.application +
                                         "</Application><HyperlinkBase>http://a/</HyperlinkBase>"))
                .properties;
        EXPECT_EQ(properties.written_by_this_filter, test.ours) << test.application;
        EXPECT_EQ(properties.first_cell_margin_rule, test.first_cell_margin_rule) << test.application;
        EXPECT_EQ(properties.hyperlink_base, u"http://a/");
    }
}

}  // namespace
}  // namespace qn::test
