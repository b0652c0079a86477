/*
 * Imports single paragraphs and compares the paragraph format handed to the host, down to its flag
 * bits and its row of tab stops, with literal values. Properties are given directly, through a
 * style, or through a style based on another, which shows where the layers replace, merge or read
 * odd input differently. The tab stop tests share a setting that spaces the default stops so
 * widely that explicit and implicit ones stand out. Lengths are in twips, and the line is 9360
 * wide unless the section has columns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/host_document.h"

namespace qn::test {
namespace {

using testing::IsEmpty;
using Stops = std::vector<std::pair<int, int>>;

// The paragraph under test must contain the text "x", by which it is found.
HostParaFormat FormatOf(const Docx& docx) {
    return Import(docx).ParagraphWith("x").para;
}

// An empty string gives a paragraph with nothing but the defaults.
HostParaFormat Direct(const std::string& properties) {
    return FormatOf(Docx(Paragraph("x", properties)));
}

// The paragraph's style has `styled` and is based on one with `inherited`.
HostParaFormat Styled(const std::string& inherited, const std::string& styled, const std::string& direct = "") {
    return FormatOf(Docx(Paragraph("x", "<w:pStyle w:val='S'/>" + direct))
                        .Styles("<w:style w:styleId='B'><w:pPr>" + inherited + "</w:pPr></w:style>" +
                                "<w:style w:styleId='S'><w:basedOn w:val='B'/><w:pPr>" + styled +
                                "</w:pPr></w:style>"));
}

// Stops are written in the order given, unsorted and with duplicates, because some tests depend on
// that order.
std::string Tabs(const std::vector<std::pair<std::string, int>>& stops) {
    std::string xml;
    for (const auto& [kind, position] : stops) {
        xml += "<w:tab w:val='" + kind + "' w:pos='" + std::to_string(position) + "'/>";
    }
    return "<w:tabs>" + xml + "</w:tabs>";
}

// Kind and position of each entry that is not unused.
Stops StopsOf(const HostParaFormat& format) {
    Stops stops;
    for (const HostTab& tab : format.tabs) {
        // Unused entries equal a default-constructed one and are skipped, so the tests need not
        // know where they sit in the row.
        if (tab != HostTab{}) stops.emplace_back(static_cast<int>(tab.kind), tab.position);
    }
    return stops;
}

// Within the host's limit of 32767 this leaves just two default stops, at 15000 and 30000.
const std::string kSparseDefaults = "<w:defaultTabStop w:val='15000'/>";

TEST(ParaFormat, AParagraphReachesTheHostAlikeFromItsOwnPropertiesAndFromAStyle) {
    const std::string properties =
        "<w:keepNext/><w:pBdr><w:bottom w:val='double' w:sz='6' w:space='1'/></w:pBdr>"
        "<w:spacing w:before='100' w:after='1cm' w:line='360' w:lineRule='auto'/>"
        "<w:ind w:left='720' w:right='50' w:hanging='1000'/><w:jc w:val='center'/>";
    Stops defaults;
    // Default stops of kind 1 at every 720 twips fill the row: 10080 / 720 = 14 entries.
    for (int position = 720; position <= 10080; position += 720) defaults.emplace_back(1, position);

    for (const HostParaFormat& format : {Direct(properties), Styled("", properties), Styled(properties, "")}) {
        // 0x8000 is centred, 0x0020 the widow control that is on by default, and 0x0008 comes from
        // `keepNext`.
        EXPECT_EQ(format.flags, 0x8028);
        EXPECT_EQ(format.left_indent, 720);
        EXPECT_EQ(format.right_indent, 50);
        // The hanging indent of 1000 is cut to the left indent of 720, so the first line does not
        // start before the margin.
        EXPECT_EQ(format.first_line_indent, -720);
        EXPECT_EQ(format.space_before, 100);
        // 1 cm is 1440 / 2.54 = 567 twips.
        EXPECT_EQ(format.space_after, 567);
        // Proportional spacing is a percentage here: 360 / 240 = 150.
        EXPECT_EQ(format.line_spacing, 150);
        EXPECT_EQ(format.border_flags, 0xC8);
        // A double border keeps the width of one line, 6 * 2.5 = 15, since the flags already say
        // that it is double.
        EXPECT_EQ(format.border_width, 15);
        EXPECT_EQ(format.border_distance, 20);
        EXPECT_EQ(StopsOf(format), defaults);
    }
}

TEST(ParaFormat, FlagsAndLineSpacing) {
    // With `bidi`, left and right swap, so "left" gets the 0x4000 that "end" has otherwise. Fixed
    // spacing sets 0x8000 in the line spacing, and 0x0002 in the flags marks it as exact; a
    // negative value means exact too. An unknown rule counts as proportional: 259 / 240 rounds to
    // 108 percent. The smallest integer cannot be negated in 32 bits, yet must end as 0x8000 |
    // 32767.
    const std::tuple<const char*, int, int> cases[] = {
        {"<w:widowControl w:val='0'/><w:keepLines/><w:pageBreakBefore/>", 0x0011, 100},
        {"<w:jc w:val='end'/>", 0x4020, 100},
        {"<w:jc w:val='distribute'/>", 0xC020, 100},
        {"<w:jc w:val='lowKashida'/>", 0xC220, 100},
        {"<w:bidi/><w:jc w:val='left'/>", 0x4120, 100},
        {"<w:bidi/><w:jc w:val='right'/>", 0x0120, 100},
        {"<w:spacing w:line='-300'/>", 0x0022, 0x8000 | 300},
        {"<w:spacing w:line='300' w:lineRule='exact'/>", 0x0022, 0x8000 | 300},
        {"<w:spacing w:line='300' w:lineRule='atLeast'/>", 0x0020, 0x8000 | 300},
        {"<w:spacing w:line='0' w:lineRule='atLeast'/>", 0x0020, 100},
        {"<w:spacing w:line='259' w:lineRule='bogus'/>", 0x0020, 108},
        {"<w:spacing w:line='2147483647'/>", 0x0020, 32767},
        {"<w:spacing w:line='-2147483648'/>", 0x0022, 0xFFFF},
    };
    for (const auto& [properties, flags, line_spacing] : cases) {
        const HostParaFormat format = Direct(properties);
        EXPECT_EQ(format.flags, flags) << properties;
        EXPECT_EQ(format.line_spacing, line_spacing) << properties;
    }
}

TEST(ParaFormat, AbsurdLengthsSaturate) {
    const HostParaFormat format = Direct(
        "<w:pBdr><w:top w:val='thick' w:sz='2147483647' w:space='99999999999'/></w:pBdr>"
        "<w:spacing w:before='40000' w:after='4294967295'/><w:ind w:left='40000' w:right='-5' "
        "w:hanging='2147483648'/>");
    // The limits apply after reading, so values beyond 32 bits neither wrap nor turn negative. A
    // negative right indent becomes 0.
    EXPECT_EQ(format.left_indent, 32767);
    EXPECT_EQ(format.right_indent, 0);
    EXPECT_EQ(format.first_line_indent, -32767);
    EXPECT_EQ(format.space_before, 32767);
    EXPECT_EQ(format.space_after, 32767);
    EXPECT_EQ(format.border_width, 32767);
    EXPECT_EQ(format.border_distance, 32767);
    // An indent clamped to the limit must not leave a stop there as well.
    EXPECT_THAT(StopsOf(Direct("<w:ind w:left='40000'/>")), testing::Each(testing::Pair(1, testing::Lt(32767))));
}

TEST(ParaFormat, AutomaticSpacingIsNoneUnlessTheDocumentOptsOut) {
    Docx docx(Paragraph("x", "<w:spacing w:before='100' w:beforeAutospacing='1' w:after='200'/>"));
    // These two checks must come before the next, because `Settings` changes `docx` itself.
    EXPECT_EQ(FormatOf(docx).space_before, 0);
    EXPECT_EQ(FormatOf(docx).space_after, 200);
    // With the compatibility setting the automatic flag is disregarded and the literal 100 counts
    // again.
    EXPECT_EQ(FormatOf(docx.Settings("<w:compat><w:doNotUseHTMLParagraphAutoSpacing/></w:compat>")).space_before, 100);
}

TEST(ParaFormat, FirstLineAndHangingIndentEndEachOther) {
    const std::string first = "<w:ind w:left='1000' w:firstLine='720'/>";
    const std::string hanging = "<w:ind w:left='1000' w:hanging='360'/>";
    // The two indents share one value in the host, so the upper layer has to drop the other kind
    // instead of adding to it.
    EXPECT_EQ(Styled("", first, hanging).first_line_indent, -360);
    EXPECT_EQ(Styled(first, hanging).first_line_indent, -360);
    // Even a first line indent of 0 ends the hanging one. Only an `ind` with neither attribute, as
    // in the last check, keeps it.
    EXPECT_EQ(Styled("", hanging, "<w:ind w:firstLine='0'/>").first_line_indent, 0);
    EXPECT_EQ(Styled(hanging, "<w:ind w:firstLine='0'/>").first_line_indent, 0);
    EXPECT_EQ(Styled("", hanging, "<w:ind w:left='500'/>").first_line_indent, -360);
}

TEST(ParaFormat, OddValuesAreTakenDifferentlyInAStyle) {
    const std::string inherited =
        "<w:spacing w:before='100'/><w:ind w:left='1000' w:hanging='50'/><w:jc w:val='center'/>";
    const std::string odd = "<w:spacing w:before='abc'/><w:ind w:hanging='-360'/><w:jc w:val='bogus'/>";

    // Directly, the unreadable spacing and the negative hanging indent are ignored, while the
    // unknown alignment resets the inherited centring.
    const HostParaFormat direct = Styled(inherited, "", odd);
    EXPECT_EQ(direct.space_before, 100);
    EXPECT_EQ(direct.first_line_indent, -50);
    EXPECT_EQ(direct.flags, 0x0020);

    // In a style it is the other way round: the unreadable spacing counts as 0, the hanging indent
    // loses its sign, and the unknown alignment leaves the centring alone.
    const HostParaFormat recorded = Styled(inherited, odd);
    EXPECT_EQ(recorded.space_before, 0);
    EXPECT_EQ(recorded.first_line_indent, -360);
    EXPECT_EQ(recorded.flags, 0x8020);

    // A strict document has `start` and `end` in place of `left` and `right`, so `left` is not
    // read.
    const HostParaFormat strict = FormatOf(Docx(Paragraph("x", "<w:ind w:left='720' w:end='360'/>")).Strict());
    EXPECT_EQ(strict.left_indent, 0);
    EXPECT_EQ(strict.right_indent, 360);
}

TEST(ParaFormat, Borders) {
    const std::string top = "<w:pBdr><w:top w:val='single' w:sz='4'/></w:pBdr>";
    const std::string bottom = "<w:pBdr><w:bottom w:val='double' w:sz='6' w:space='1'/></w:pBdr>";
    EXPECT_EQ(Direct("").border_flags, 0xA0);
    // `between` has no side in the host and sets no bit.
    EXPECT_EQ(Direct("<w:pBdr><w:top w:val='nil'/><w:between w:val='single'/></w:pBdr>").border_flags, 0x20);
    // A thick border has double width: 4 * 2.5 * 2 = 20.
    EXPECT_EQ(Direct("<w:pBdr><w:right w:val='thick' w:sz='4'/></w:pBdr>").border_width, 20);
    // Direct borders replace the style's whole set: bit 0x04 for the top is gone and just 0x08 for
    // the bottom remains.
    EXPECT_EQ(Styled("", top, bottom).border_flags, 0xC8);

    // Between styles the sides merge, so both bits are set. The host has one width and distance
    // for the paragraph, here those of the top border: 4 * 2.5 = 10, and no distance.
    const HostParaFormat both = Styled(bottom, top);
    EXPECT_EQ(both.border_flags, 0xAC);
    EXPECT_EQ(both.border_width, 10);
    EXPECT_EQ(both.border_distance, 0);

    const HostParaFormat sides =
        Styled("", "<w:pBdr><w:start w:val='single'/><w:end w:val='single'/></w:pBdr><w:ind w:left='99'/>");
    // The low bits 0x01 and 0x02 stand for the two sides; neither border moves the indent.
    EXPECT_EQ(sides.border_flags, 0xA3);
    EXPECT_EQ(sides.left_indent, 99);
}

TEST(TabStops, TheHostRow) {
    // A right stop at most 4 twips short of the line's end becomes kind 5 at 0 and closes the row:
    // with a right indent of 100 the end is 9260, so 9256 qualifies, while 9355 of 9360 does not.
    // Of two stops at one position the later wins, and 14980 also swallows the default at 15000.
    // Position 65636 must be dropped, not wrapped to 100. Default stops begin only after the last
    // explicit one, and the left indent adds a stop of its own unless one is there.
    const std::pair<std::string, Stops> cases[] = {
        {Tabs({{"center", 4680}, {"right", 9360}}), {{3, 4680}, {5, 0}}},
        {Tabs({{"right", 9256}, {"left", 9300}}) + "<w:ind w:right='100'/>", {{5, 0}}},
        {Tabs({{"right", 9355}}), {{2, 9355}, {1, 15000}, {1, 30000}}},
        {Tabs({{"left", 14980}, {"decimal", 100}, {"center", 100}}), {{3, 100}, {1, 14980}, {1, 30000}}},
        {Tabs({{"bar", 5}, {"bogus", 6}, {"left", 0}, {"clear", 7}, {"left", 32767}, {"left", 65636}}),
         {{1, 15000}, {1, 30000}}},
        {Tabs({{"center", 100}, {"decimal", 20000}}) + "<w:ind w:left='500'/>",
         {{3, 100}, {1, 500}, {4, 20000}, {1, 30000}}},
        {Tabs({{"center", 16000}}) + "<w:ind w:left='16000'/>", {{3, 16000}, {1, 30000}}},
        {"<w:bidi/>" + Tabs({{"end", 100}, {"start", 200}, {"end", 16000}}),
         {{1, 100}, {2, 200}, {2, 16000}, {2, 30000}}},
        // A start stop at the indent, the host's own or one read there, turns no end stop into a right one.
        {"<w:bidi/>" + Tabs({{"end", 6000}}) + "<w:ind w:left='284'/>", {{2, 284}, {1, 6000}, {2, 15000}, {2, 30000}}},
        {"<w:bidi/>" + Tabs({{"start", 284}, {"right", 6000}}) + "<w:ind w:left='284'/>",
         {{2, 284}, {1, 6000}, {2, 15000}, {2, 30000}}},
    };
    for (const auto& [properties, expected] : cases) {
        EXPECT_EQ(StopsOf(FormatOf(Docx(Paragraph("x", properties)).Settings(kSparseDefaults))), expected)
            << properties;
    }
}

TEST(TabStops, SettingsSwitchImplicitStopsOff) {
    Docx docx(Paragraph("x", "<w:ind w:left='16000' w:hanging='500'/>"));
    docx.Settings(kSparseDefaults + "<w:compat><w:noTabHangInd/></w:compat>");
    // Without the setting there would be a stop at the indent, 16000. The default at 15000 lies
    // before it and is missing either way.
    EXPECT_EQ(StopsOf(FormatOf(docx)), (Stops{{1, 30000}}));
    // An interval of 0 must yield no default stops at all.
    EXPECT_THAT(StopsOf(FormatOf(Docx(Paragraph("x")).Settings("<w:defaultTabStop w:val='0'/>"))), IsEmpty());
}

TEST(TabStops, LayersAddAndClearStops) {
    const Stops stops = StopsOf(Styled(Tabs({{"left", 10}, {"left", 20}, {"left", 30}}),
                                       Tabs({{"clear", 20}, {"center", 30}}), Tabs({{"clear", 10}, {"right", 25}})));
    // Of 10, 20 and 30 the style clears 20 and turns 30 into a centred stop; the paragraph clears
    // 10 and adds 25. The first default follows at 720.
    EXPECT_EQ(Stops(stops.begin(), stops.begin() + 3), (Stops{{2, 25}, {3, 30}, {1, 720}}));
}

TEST(TabStops, OfVeryManyTheFirstAreShown) {
    std::vector<std::pair<std::string, int>> many;
    // Written in descending order, so that keeping the first stops read instead of the lowest
    // positions would fail.
    for (int position = 1000; position > 0; --position) many.emplace_back("center", 10 * position);
    // The row has room for 14 stops: the one at the indent, then 13 centred ones up to 130.
    Stops expected{{1, 5}};
    for (int position = 10; position <= 130; position += 10) expected.emplace_back(3, position);

    const std::string properties = Tabs(many) + "<w:ind w:left='5'/>";
    EXPECT_EQ(StopsOf(Direct(properties)), expected);
    EXPECT_EQ(StopsOf(Styled(properties, "")), expected);
}

TEST(TabStops, DependOnWhereTheParagraphStands) {
    const auto in_cell = [](const std::string& properties) {
        return StopsOf(
            FormatOf(Docx("<w:tbl><w:tr><w:tc>" + Paragraph("x", properties) + "</w:tc></w:tr></w:tbl><w:p/>")
                         .Settings(kSparseDefaults)));
    };
    // In a cell the right stop keeps its kind and position, though the same one becomes kind 5 in
    // the body.
    EXPECT_EQ(in_cell(Tabs({{"right", 9360}})).front(), std::pair(2, 9360));
    // A decimal stop in a cell stands alone, without a stop at the indent or any defaults.
    EXPECT_EQ(in_cell(Tabs({{"decimal", 900}}) + "<w:ind w:left='100'/>"), (Stops{{4, 900}}));

    // Each column is (9360 - 720) / 2 = 4320 wide, so this stop lies exactly at its end, yet stays
    // an ordinary right stop.
    const Docx columns(Paragraph("x", Tabs({{"right", 4320}})) +
                       "<w:sectPr><w:cols w:num='2' w:space='720'/></w:sectPr>");
    EXPECT_EQ(StopsOf(FormatOf(columns)).front(), std::pair(2, 4320));

    // In a header the first stop beyond the line, 12000, is pulled to 9359, just inside it, while
    // the next one stays at 16000.
    const HostView host = Import(Docx("<w:p/><w:sectPr><w:headerReference w:type='default' r:id='h'/></w:sectPr>")
                                     .Header("h", Paragraph("x", Tabs({{"center", 12000}, {"left", 16000}})) +
                                                      Paragraph("y", Tabs({{"center", 9359}, {"left", 16000}})))
                                     .Settings(kSparseDefaults));
    EXPECT_EQ(StopsOf(host.Story(HeaderFooterKind::defaultHeader).ParagraphWith("x").para),
              (Stops{{3, 9359}, {1, 16000}, {1, 30000}}));
    // One already just inside the line is where the first beyond would go, so the rest stay where they are.
    EXPECT_EQ(StopsOf(host.Story(HeaderFooterKind::defaultHeader).ParagraphWith("y").para),
              (Stops{{3, 9359}, {1, 16000}, {1, 30000}}));
}

TEST(TabStops, AListItemDropsThoseBeforeItsIndentAndKeepsItsOwnIndent) {
    // The centred stop at 719 goes because it lies before the indent of 720; outside a list such a
    // stop is kept.
    const HostParaFormat format =
        FormatOf(Docx(Paragraph("x", "<w:numPr><w:numId w:val='1'/></w:numPr>" +
                                         Tabs({{"center", 719}, {"center", 720}}) + "<w:ind w:left='720'/>"))
                     .Settings(kSparseDefaults)
                     .Numbering("<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:lvlText w:val='%1.'/>"
                                "<w:pPr><w:ind w:left='2000' w:hanging='360'/></w:pPr></w:lvl></w:abstractNum>"
                                "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>"));
    // The paragraph's left indent beats the 2000 of the list level, but the hanging 360, which the
    // paragraph does not set, still comes from the level.
    EXPECT_EQ(format.left_indent, 720);
    EXPECT_EQ(format.first_line_indent, -360);
    EXPECT_EQ(StopsOf(format), (Stops{{3, 720}, {1, 15000}, {1, 30000}}));
}

}  // namespace
}  // namespace qn::test
