/*
 * Checks the order in which table style, default style, named style and direct properties are laid
 * over each other for text in table cells. A shared helper imports a table of two rows and two
 * cells, with a paragraph "z" behind it as a control outside the table. The cell texts "a" to "d"
 * pick out the position and so the conditional bands that apply. The last test calls the width
 * conversions directly, without an import.
 */
#include <gtest/gtest.h>

#include <string>

#include "import/properties/property_records.h"
#include "support/host_document.h"

namespace qn::test {
namespace {

// Without a `w:type` among the attributes the result serves as a paragraph style.
std::string StyleXml(const std::string& attributes, const std::string& content) {
    return "<w:style " + attributes + ">" + content + "</w:style>";
}

// Two rows of two cells in the table style "T": `first`, "b", "c" and "d".
HostView ImportTable(const std::string& table_style, const std::string& other_styles,
                     const std::string& first = Paragraph("a"), const std::string& table_properties = "") {
    const auto row = [](const std::string& left, const std::string& right) {
        return "<w:tr><w:tc>" + left + "</w:tc><w:tc>" + right + "</w:tc></w:tr>";
    };
    // The other styles are put before the table style, so the first of them gets number 1 in the
    // host.
    return Import(Docx("<w:tbl><w:tblPr><w:tblStyle w:val='T'/>" + table_properties + "</w:tblPr>" +
                       row(first, Paragraph("b")) + row(Paragraph("c"), Paragraph("d")) + "</w:tbl>" + Paragraph("z"))
                      .Styles(other_styles + StyleXml("w:type='table' w:styleId='T'", table_style)));
}

TEST(FormatLayers, AParagraphStyleTogglesWhatTheTableStyleGives) {
    const HostView host =
        ImportTable("<w:pPr><w:jc w:val='center'/></w:pPr><w:rPr><w:b/><w:i/></w:rPr>",
                    StyleXml("w:styleId='P'", "<w:rPr><w:b/></w:rPr>"), Paragraph("a", "<w:pStyle w:val='P'/>"));
    // The table style turns bold on and P flips it off again, while italic, which P leaves out,
    // comes through.
    EXPECT_EQ(host.RunWith("a").font.weight, 400);
    EXPECT_EQ(host.RunWith("a").font.italic, 1);
    // 0x8000 stands for centred and 0x0020 for widow control, which is on by default.
    EXPECT_EQ(host.ParagraphWith("a").para.flags, 0x8020);
    EXPECT_EQ(host.ParagraphWith("a").extension.style, 1);
    EXPECT_EQ(host.RunWith("b").font.weight, 700);
    EXPECT_EQ(host.RunWith("z").font.weight, 400);
}

TEST(FormatLayers, TwelvePointsOfTheDefaultStyleYieldToTheTableStyle) {
    const auto height = [](const std::string& table_size, const std::string& default_size) {
        const std::string normal =
            StyleXml("w:styleId='N' w:default='1'", "<w:rPr><w:sz w:val='" + default_size + "'/></w:rPr>");
        return ImportTable("<w:rPr><w:sz w:val='" + table_size + "'/></w:rPr>", normal).RunWith("a").font.height.Get();
    };
    // The default style's 24 half-points give way to the table's 22, but not to its 20, and a
    // default of 26 holds its place.
    EXPECT_EQ(height("22", "24"), -220);
    EXPECT_EQ(height("20", "24"), -240);
    EXPECT_EQ(height("22", "26"), -260);
}

TEST(FormatLayers, InACellTheDefaultStyleLiesUnderTheParagraphsOwnProperties) {
    // The missing style falls back to the default one, so `before` comes from there and `after`
    // from the paragraph.
    const HostView host = ImportTable(
        "", StyleXml("w:styleId='N' w:default='1'", "<w:pPr><w:spacing w:before='10' w:after='20'/></w:pPr>"),
        Paragraph("a", "<w:pStyle w:val='Missing'/><w:spacing w:after='30'/>"));
    EXPECT_EQ(host.ParagraphWith("a").para.space_before, 10);
    EXPECT_EQ(host.ParagraphWith("a").para.space_after, 30);
    EXPECT_EQ(host.ParagraphWith("b").para.space_after, 20);
}

TEST(FormatLayers, LaterBandsWinAndDoNotToggle) {
    const auto band = [](const std::string& type, const std::string& color) {
        return "<w:tblStylePr w:type='" + type + "'><w:rPr><w:b/><w:color w:val='" + color +
               "'/></w:rPr></w:tblStylePr>";
    };
    // The bands are listed in the reverse of their rank: whole table lies lowest, then first
    // column, then first row. With no `tblLook` present, first row and first column still apply.
    const HostView host =
        ImportTable(band("firstRow", "010000") + band("firstCol", "020000") + band("wholeTable", "030000"), "");
    EXPECT_EQ(host.RunWith("a").color, 1U);
    EXPECT_EQ(host.RunWith("c").color, 2U);
    // The decisive cell, since two bands make it bold: if they toggled, it would come out as 400.
    EXPECT_EQ(host.RunWith("c").font.weight, 700);
    EXPECT_EQ(host.RunWith("d").color, 3U);
}

TEST(FormatLayers, TheLookComesFromNamedAttributesUnlessAValueOverrulesThem) {
    const auto weight = [](const std::string& look) {
        return ImportTable("<w:tblStylePr w:type='lastRow'><w:rPr><w:b/></w:rPr></w:tblStylePr>", "", Paragraph("a"),
                           "<w:tblLook " + look + "/>")
            .RunWith("c")
            .font.weight.Get();
    };
    // "c" stands in the second row, which is also the last, so its weight shows whether the last
    // row's band is on.
    EXPECT_EQ(weight("w:firstRow='0' w:lastRow='1'"), 700);
    EXPECT_EQ(weight("w:firstRow='1' w:lastRow='off'"), 400);
    // 0x0040 is the bit for the last row. 04A0 lacks it and so switches the band off; in the next
    // check 0040 switches it on, although a named attribute written after it says 0.
    EXPECT_EQ(weight("w:lastRow='1' w:val='04A0'"), 400);
    EXPECT_EQ(weight("w:val='0040' w:lastRow='0'"), 700);
}

TEST(FormatLayers, AWidthWithAUnitCountsInATableStyle) {
    const HostView host = ImportTable(
        "<w:tblPr><w:tblCellMar><w:top w:w='5.4pt' w:type='dxa'/><w:bottom w:w='50%' w:type='dxa'/>"
        "</w:tblCellMar></w:tblPr>",
        "");
    // The unit in the text beats the stated type: 5.4 pt * 20 = 108 twips. A percentage has no
    // meaning as a margin and gives 0.
    EXPECT_EQ(host.Rows().at(0).at(0).cell.margins.top, 108);
    EXPECT_EQ(host.Rows().at(0).at(0).cell.margins.bottom, 0);
}

TEST(FormatLayers, ACharacterStyleIsNoParagraphStyle) {
    // C is bold and exists, but as a character style it must be ignored here, which leaves the
    // default N, number 1.
    const HostView host = Import(Docx(Paragraph("a", "<w:pStyle w:val='C'/>"))
                                     .Styles(StyleXml("w:styleId='N' w:default='1'", "") +
                                             StyleXml("w:type='character' w:styleId='C'", "<w:rPr><w:b/></w:rPr>")));
    EXPECT_EQ(host.ParagraphWith("a").extension.style, 1);
    EXPECT_EQ(host.RunWith("a").extension.style, 1);
    EXPECT_EQ(host.RunWith("a").font.weight, 400);
}

TEST(PropertyRecords, WidthsInTwips) {
    // Percentages are in fiftieths of a percent, so 2500 is half of 9000. The huge one saturates
    // rather than overflows.
    EXPECT_EQ(ResolveWidthTwips({ST_TblWidth::pct, 2500}, 9000), 4500);
    EXPECT_EQ(ResolveWidthTwips({ST_TblWidth::pct, INT32_MAX}, 9000), INT32_MAX);
    EXPECT_EQ(ResolveWidthTwips({ST_TblWidth::auto_, 2500}, 9000), 0);

    // Border sizes are in eighths of a point, 2.5 twips each: 4 gives 10. Size 0 stands for 15
    // twips per line, hence 30 for a double border.
    EXPECT_EQ(BorderWidthTwips({ST_Border::single, 4}), 10);
    EXPECT_EQ(BorderWidthTwips({ST_Border::single, 0}), 15);
    EXPECT_EQ(BorderWidthTwips({ST_Border::double_, 0}), 30);
    // A thick line counts twice and a triple one three times: 3 * 2.5 * 3 = 22.5, rounded up to
    // 23.
    EXPECT_EQ(BorderWidthTwips({ST_Border::thick, 3}), 15);
    EXPECT_EQ(BorderWidthTwips({ST_Border::triple, 3}), 23);
    EXPECT_EQ(BorderWidthTwips({ST_Border::nil, 4}), 0);
    // With the flag set, the size of an art border is in whole points, 4 * 20 = 80; a plain line
    // is still measured in eighths.
    EXPECT_EQ(BorderWidthTwips({ST_Border::apples, 4}, true), 80);
    EXPECT_EQ(BorderWidthTwips({ST_Border::single, 4}, true), 10);
}

}  // namespace
}  // namespace qn::test
