/*
 * Exports small documents and compares the w:pPr and w:rPr markup with exact strings, so the order
 * of elements and attributes counts too. The tables of cases go through Check, which gives each
 * case a fresh Sample, lets it change the paragraph, run or style, and then has the Sample write
 * itself and cut out the properties in question. Where one paragraph is not enough, the tests
 * build the document themselves: for a header, a round trip through the import, or two runs in a
 * row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/host_document.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using Format = HostParaFormat;
using testing::ElementsAre;

// One paragraph of one run and its style, which start alike and without tab stops.
struct Sample {
    Sample() { para.tabs = style.paragraph.tabs = {}; }

    // Appends the text and the block to the builders and, without a style, destroys the record
    // that the member style refers to. So a Sample is written once, after the last change to it.
    Markup Write() {
        if (!has_style) document.styles.clear();
        return Export(document.Block(block.Text("x")).Build()).Body().First("w:p");
    }

    // The children of w:pPr between w:pStyle and w:rPr.
    std::string ParagraphProperties() {
        const Markup content = Write().First("w:pPr").Content();
        // First gives an empty string for an element that is not there, so without a style nothing
        // is cut from the front. The cut goes by length and relies on w:pStyle being first and
        // w:rPr last.
        const std::size_t first = content.First("w:pStyle").size();
        return content.substr(first, content.size() - first - content.First("w:rPr").size());
    }

    std::string RunProperties() { return Write().First("w:r").First("w:rPr").Content(); }

    // The builders are declared before the references, which are bound to their parts in order of
    // declaration. A copied Sample would still refer to the original's parts.
    HostBuilder document;
    BlockBuilder block;
    HostStyleRecord& style = document.Style("Normal");
    Format& para = block.para;
    FontRec& font = block.font;
    bool has_style = true;
};

struct Case {
    std::function<void(Sample&)> prepare;
    std::string expected;
};

void Check(std::string (Sample::*written)(), std::initializer_list<Case> cases) {
    for (const Case& test : cases) {
        Sample sample;
        test.prepare(sample);
        EXPECT_EQ((sample.*written)(), test.expected);
    }
}

// Line spacing below 0x8000 is a percentage of a single line of 240, so 150 gives 360; with 0x8000
// added it is a length, a minimum unless kExactLineSpacing is set. A space of -20 is written as 0.
// The first-line indent of -32768 becomes a hanging indent of 32768, which a signed 16-bit value
// cannot hold.
TEST(ParagraphProperties, AreWhatDiffersFromTheStyle) {
    Check(&Sample::ParagraphProperties,
          {{[](Sample&) {}, ""},
           {[](Sample& s) { s.has_style = false; },
            R"(<w:widowControl w:val="off"/><w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/>)"
            R"(<w:ind w:left="0" w:right="0" w:firstLine="0"/><w:jc w:val="left"/>)"},
           {[](Sample& s) {
                // The two sides share no flag: what only the style has needs an explicit off.
                s.style.paragraph.flags = Format::kKeepWithNext | Format::kWidowControl;
                s.para.flags = Format::kKeepLines | Format::kPageBreakBefore;
            },
            R"(<w:keepNext w:val="off"/><w:keepLines/><w:pageBreakBefore/><w:widowControl w:val="off"/>)"},
           {[](Sample& s) { s.para.flags = 0x80; }, R"(<w:widowControl w:val="on"/>)"},
           {[](Sample& s) { s.style.paragraph.list.kind = HostListKind::bullet; },
            R"(<w:numPr><w:ilvl w:val="0"/><w:numId w:val="0"/></w:numPr>)"},
           {[](Sample& s) { s.para.line_spacing = 150; }, R"(<w:spacing w:line="360" w:lineRule="auto"/>)"},
           {[](Sample& s) { s.para.line_spacing = 0x8000 + 300; }, R"(<w:spacing w:line="300" w:lineRule="atLeast"/>)"},
           {[](Sample& s) {
                s.para.line_spacing = s.style.paragraph.line_spacing = 0x8000 + 300;
                s.para.flags = Format::kExactLineSpacing;
            },
            R"(<w:spacing w:line="300" w:lineRule="exact"/>)"},
           {[](Sample& s) { s.para.space_before = -20; }, R"(<w:spacing w:before="0"/>)"},
           {[](Sample& s) { s.para.first_line_indent = -32768; }, R"(<w:ind w:hanging="32768"/>)"},
           {[](Sample& s) { s.para.flags = Format::kAlignJustified | Format::kDistributed; },
            R"(<w:jc w:val="mediumKashida"/>)"},
           {[](Sample& s) {
                // Under w:bidi left and right trade places in the markup, so the left stop is
                // written as right, and so is the left alignment.
                s.para.flags = Format::kRightToLeft;
                s.para.tabs[0] = {HostTabKind::left, 100};
            },
            R"(<w:tabs><w:tab w:val="right" w:pos="100"/></w:tabs><w:bidi/><w:jc w:val="right"/>)"}});
}

// A border that differs brings the whole w:pBdr with it, the sides without a line as none. In the
// last case the flag stands without a border and makes no difference.
TEST(ParagraphProperties, Borders) {
    const std::string no_others = R"(<w:left w:val="none"/><w:bottom w:val="none"/><w:right w:val="none"/>)";
    Check(&Sample::ParagraphProperties,
          {{[](Sample& s) {
                // 40 twips are 2 points, or 16 eighths of a point for w:sz. 1000 twips are 50
                // points, which come down to the limit of 31.
                s.para.border_flags = Format::kBorderTop | Format::kBorderDouble;
                s.para.border_width = 40;
                s.para.border_distance = 1000;
            },
            R"(<w:pBdr><w:top w:val="double" w:sz="16" w:space="31"/>)" + no_others +
                R"(<w:between w:val="double" w:sz="16" w:space="31"/></w:pBdr>)"},
           {[](Sample& s) {
                // The flags agree with the style, so the width is the difference: 800 twips would
                // be 320 eighths and come down to 96.
                s.para.border_flags = s.style.paragraph.border_flags = Format::kBorderTop | Format::kBorderNoneBetween;
                s.para.border_width = 800;
            },
            R"(<w:pBdr><w:top w:val="single" w:sz="96" w:space="0"/>)" + no_others + "</w:pBdr>"},
           {[](Sample& s) { s.style.paragraph.border_flags = Format::kBorderLeft; },
            R"(<w:pBdr><w:top w:val="none"/>)" + no_others + R"(<w:between w:val="nil"/></w:pBdr>)"},
           {[](Sample& s) { s.para.border_flags = Format::kBorderNoneBetween; }, ""}});
}

TEST(ParagraphProperties, TabStops) {
    using enum HostTabKind;
    Check(&Sample::ParagraphProperties,
          {{[](Sample& s) {
                // The stop at 100 is in both and left out, 200 changes its kind, 400 is new. The
                // one at 300 is missing from the paragraph and has to be cleared, which comes
                // after the stops that are set.
                s.style.paragraph.tabs = {{{left, 100}, {left, 200}, {left, 300}}};
                s.para.tabs = {{{left, 100}, {center, 200}, {decimal, 400}}};
            },
            R"(<w:tabs><w:tab w:val="center" w:pos="200"/><w:tab w:val="decimal" w:pos="400"/>)"
            R"(<w:tab w:val="clear" w:pos="300"/></w:tabs>)"},
           {[](Sample& s) { s.style.paragraph.tabs = s.para.tabs = {{{rightMargin, 0x7FFF}, {left, 100}}}; },
            R"(<w:tabs><w:tab w:val="right" w:pos="8640"/></w:tabs>)"},
           // The margin is the paragraph's, where the import looks for it, and its side follows the direction.
           {[](Sample& s) {
                // The position given with rightMargin does not count: 0x7FFF above leads to 8640,
                // and so does 0 here, less the indent of 720, which makes 7920.
                s.para.tabs = {{{rightMargin, 0}}};
                s.para.right_indent = 720;
            },
            R"(<w:tabs><w:tab w:val="right" w:pos="7920"/></w:tabs><w:ind w:right="720"/>)"},
           {[](Sample& s) {
                s.para.tabs = {{{rightMargin, 0}}};
                s.para.flags = Format::kRightToLeft;
            },
            R"(<w:tabs><w:tab w:val="left" w:pos="8640"/></w:tabs><w:bidi/><w:jc w:val="right"/>)"}});

    // With every slot taken, no unused one marks the end of the list. The stops are alike, and
    // none is dropped as a duplicate.
    Sample full;
    full.has_style = false;
    full.para.tabs.fill({left, 100});
    EXPECT_EQ(full.Write().All("w:tab").size(), 14U);
}

// A header's stops, which the import keeps inside the line, are written as it will read them back.
TEST(ParagraphProperties, AHeaderStopPastTheLineIsWrittenInsideIt) {
    // 9 times 1134 is 10206, which lies past the header's line, so that stop moves to 9359. The
    // style still has one at 10206, hence the clear; stops that both share are left out.
    HostBuilder document("Body\n");
    document.Style("Normal");
    document.Story(HeaderFooterKind::defaultHeader, BlockBuilder("Head"));  // stops every 1134 twips
    const Markup header = Export(document.Build()).Xml("word/header0001.xml");
    EXPECT_EQ(header.First("w:tabs").Content(),
              R"(<w:tab w:val="left" w:pos="9359"/><w:tab w:val="clear" w:pos="10206"/>)");
}

// Right to left, the stops of a paragraph come back with their own sides, in order, after the one at its indent.
TEST(ParagraphProperties, RightToLeftStopsComeBackAsTheyWere) {
    const std::string start = "<w:tab w:val='start' w:pos='284'/>";
    const std::string end = "<w:tab w:val='right' w:pos='5000'/>";
    // Without a stop at the indent of 284 the round trip adds one, so both inputs are expected to
    // begin with the same two stops.
    for (const std::string& tabs : {end, start + end}) {
        const std::string properties = "<w:bidi/><w:tabs>" + tabs + "</w:tabs><w:ind w:left='284'/>";
        const Markup written = RoundTrip(Docx(Paragraph("x", properties))).Body().First("w:tabs");
        const std::vector<std::string> positions = written.Values("w:tab", "w:pos");
        const std::vector<std::string> sides = written.Values("w:tab");
        ASSERT_GE(positions.size(), 2U) << tabs;
        EXPECT_THAT(std::vector(positions.begin(), positions.begin() + 2), ElementsAre("284", "5000")) << tabs;
        EXPECT_THAT(std::vector(sides.begin(), sides.begin() + 2), ElementsAre("left", "right")) << tabs;
        // The positions are text but are compared as numbers; as strings, 10000 would come before
        // 5000.
        EXPECT_TRUE(std::ranges::is_sorted(positions, {}, [](const std::string& pos) { return std::stoi(pos); }))
            << tabs;
    }
}

// Positions go from twips to half points, cut towards zero: 60 gives 6 and -65 gives -6. A height
// of -209 is cut to 20 half points, the size of the style, and leaves no trace. A weight of 600
// differs from the style without being bold, so it is written as off. With charset 177 the run is
// right to left and states its font and the complex-script bold, italic and size.
TEST(RunProperties, AreWhatDiffersFromTheParagraphStyle) {
    const std::string arial = R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:eastAsia="Arial" w:cs="Arial"/>)";
    Check(&Sample::RunProperties,
          {{[](Sample&) {}, ""},
           {[](Sample& s) {
                s.has_style = false;
                s.block.run.baseline = 60;
            },
            arial +
                R"(<w:b w:val="off"/><w:i w:val="off"/><w:strike w:val="off"/><w:color w:val="auto"/>)"
                R"(<w:position w:val="6"/><w:sz w:val="20"/><w:shd w:val="clear" w:fill="auto"/><w:rtl w:val="off"/>)"},
           {[](Sample& s) {
                // Colors hold red in the lowest byte, while the markup has it first: 0x0000FF
                // becomes FF0000.
                s.block.run.color = 0x0000FF;
                s.block.run.baseline = -65;
                s.block.run.background = 0x0A0B0C;
            },
            R"(<w:color w:val="FF0000"/><w:position w:val="-6"/><w:shd w:val="clear" w:fill="0C0B0A"/>)"},
           {[](Sample& s) { s.style.baseline = 60; }, R"(<w:position w:val="0"/>)"},
           {[](Sample& s) { s.font.weight = 800; }, "<w:b/>"},
           {[](Sample& s) { s.font.weight = 600; }, R"(<w:b w:val="off"/>)"},
           {[](Sample& s) { s.font.height = -209; }, ""},
           {[](Sample& s) { s.font.underline = HostUnderline::words; }, R"(<w:u w:val="words"/>)"},
           {[](Sample& s) { s.font.underline = HostUnderline{8}; }, R"(<w:u w:val="wave"/>)"},
           {[](Sample& s) { s.style.font.underline = HostUnderline::single; }, R"(<w:u w:val="none"/>)"},
           {[](Sample& s) { s.font.charset = 177; },
            arial + R"(<w:bCs w:val="off"/><w:iCs w:val="off"/><w:szCs w:val="20"/><w:rtl/>)"},
           {[](Sample& s) {
                s.block.run.extension.no_proof = 1;
                s.block.run.extension.language = 0x0407;
            },
            R"(<w:noProof/><w:lang w:val="de-DE" w:eastAsia="de-DE" w:bidi="de-DE"/>)"},
           {[](Sample& s) { s.block.run.extension.language = 0x03FE; }, ""}});
}

// A walk decides the markup of a run once and finds it again for the runs that look alike.
TEST(RunProperties, ARunThatDiffersInOneThingFromTheRunBeforeItIsDecidedAfresh) {
    // The first run is as plain as its style. If the lookup ignored the one thing that a case
    // changes, the second run would get the first one's empty markup.
    const struct {
        std::function<void(BlockBuilder&)> change;
        std::string expected;
    } cases[] = {
        {[](BlockBuilder& b) { b.run.extension.no_proof = 1; }, "<w:noProof/>"},
        {[](BlockBuilder& b) { b.run.extension.language = 0x0407; },
         R"(<w:lang w:val="de-DE" w:eastAsia="de-DE" w:bidi="de-DE"/>)"},
        {[](BlockBuilder& b) { b.run.color = 0x0000FF; }, R"(<w:color w:val="FF0000"/>)"},
        {[](BlockBuilder& b) { b.run.background = 0xEEFFC0; }, R"(<w:shd w:val="clear" w:fill="C0FFEE"/>)"},
        {[](BlockBuilder& b) { b.run.baseline = 60; }, R"(<w:position w:val="6"/>)"},
        {[](BlockBuilder& b) { b.Text("\n").paragraph_style = 2; }, R"(<w:b w:val="off"/>)"},
    };
    for (const auto& [change, expected] : cases) {
        BlockBuilder block;
        // Styles count from 1 in the order in which the host gets them below. In the last case the
        // second paragraph is in Bold while its font is not, so w:b is switched off.
        block.paragraph_style = 1;
        block.Text("a");
        change(block);
        HostBuilder host(block.Text("b"));
        host.Style("Normal");
        host.Style("Bold").font.weight = FontRec::kBold;

        std::vector<std::string> markup;
        for (const Markup& run : Export(host.Build()).Body().All("w:r")) {
            markup.push_back(run.First("w:rPr").Content());
        }
        EXPECT_THAT(markup, ElementsAre("", expected)) << expected;
    }
}

}  // namespace
}  // namespace qn::test
