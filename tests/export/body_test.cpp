/*
 * Checks the document body that an export writes for text blocks put together in code.
 * BlockBuilder acts as a pen: its font, run, paragraph and style settings apply to the text added
 * after them, so the order of assignments and Text calls decides which characters get which
 * format. HostBuilder adds styles, sections and stories around the blocks, Export writes the
 * package, and the tests query the resulting Markup by element name.
 */
#include <gmock/gmock.h>

#include "export/body/frame_story.h"
#include "support/host_document.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

Markup BodyOf(const HostTextBlock& block) {
    HostBuilder host(block);
    host.Style("Normal");
    return Export(host.Build()).Body();
}

// A block with one run for each piece, which need not be well-formed UTF-16. The second run is bold, the third plain.
HostTextBlock BlockOfUnits(std::u16string_view first, std::u16string_view second = u"",
                           std::u16string_view third = u"") {
    // One placeholder for each UTF-16 unit gives the runs their lengths. The real units replace
    // the text afterwards, so they can hold lone surrogates, and the counts must agree or the run
    // positions would no longer fit.
    BlockBuilder builder(std::string(first.size(), '?'));
    builder.font.weight = FontRec::kBold;
    builder.Text(std::string(second.size(), '?'));
    builder.font.weight = FontRec::kRegular;
    HostTextBlock block = builder.Text(std::string(third.size(), '?'));
    block.text = std::u16string(first).append(second).append(third) + kStoryEnd;
    return block;
}

std::string Text(const std::string& text) {
    return R"(<w:t xml:space="preserve">)" + text + "</w:t>";
}

TEST(Body, ADocumentWithoutStylesOrSectionsKeepsItsTextAndGetsAPage) {
    HostBuilder host("one\ntwo");
    // No size and no margins are given, so the export falls back to its own: 12240 by 15840
    // twentieths of a point is 8.5 by 11 inches, with margins of 1 inch and 1.25 inches.
    host.info.SetPage(0, 0, {-1, -1, -1, -1});
    const WrittenPackage package = Export(host.Build());
    const Markup body = package.Body();
    EXPECT_FALSE(package.Has("word/styles.xml"));
    EXPECT_THAT(body.Names(), ElementsAre("w:p", "w:p", "w:sectPr"));
    EXPECT_THAT(body.Paragraphs(), ElementsAre("one", "two"));
    EXPECT_THAT(body.Values("w:pStyle"), SizeIs(0));
    // With no style to inherit from, the alignment is written in each paragraph.
    EXPECT_THAT(body.Values("w:jc"), ElementsAre("left", "left"));
    EXPECT_EQ(body.First("w:sectPr").Content(),
              R"(<w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800" )"
              R"(w:header="567" w:footer="567" w:gutter="0"/>)");
}

TEST(Body, ABreakOrSoftHyphenEndsTheRunOfTheTextBeforeIt) {
    // The literal is cut into pieces because a hex escape takes all the hex digits that follow:
    // "\x0E" would swallow the c and "\x1F" the d.
    const std::vector<Markup> runs = BodyOf(BlockBuilder("\f"
                                                         "a\v"
                                                         "b\x0E"
                                                         "c\x1E\x1F"
                                                         "d"))
                                         .All("w:r");
    EXPECT_THAT(runs, ElementsAre(R"(<w:r><w:br w:type="page"/></w:r>)",
                                  "<w:r>" + Text("a") + R"(<w:br w:type="textWrapping"/></w:r>)",
                                  "<w:r>" + Text("b") + R"(<w:br w:type="column"/></w:r>)",
                                  "<w:r>" + Text("c") + "<w:softHyphen/></w:r>", "<w:r><w:softHyphen/></w:r>",
                                  "<w:r>" + Text("d") + "</w:r>"));
}

TEST(Body, DropsControlsAndUnpairedSurrogatesWithoutSplittingTheRun) {
    // Only a, 0x2029, 0x202F, one pair and b remain. 0xDC00 has no high half before it. The first
    // 0xD83D is followed by 0xFFFE, and dropping that must not join it to the 0xDE00 behind. The
    // last 0xD83D has no low half.
    const std::u16string units{u'a',   7,      0x2029, 0x202A, 0x202E, 0x202F, 0xDC00, 0xD83D,
                               0xFFFE, 0xDE00, 0xFFFF, 0xD83D, 0xDE00, u'b',   0xD83D};
    EXPECT_THAT(BodyOf(BlockOfUnits(units)).All("w:t"), ElementsAre(Text("a\u2029\u202F\U0001F600b")));
}

TEST(Body, ASurrogatePairThatARunEndSplitsStaysInTheFirstRun) {
    // The halves lie in a plain and a bold run. The whole character goes to the plain one, and the
    // bold one starts at b.
    const Markup body = BodyOf(BlockOfUnits(std::u16string{u'a', 0xD83D}, std::u16string{0xDE00, u'b'}));
    EXPECT_THAT(body.All("w:r"), ElementsAre("<w:r>" + Text("a\U0001F600") + "</w:r>",
                                             "<w:r><w:rPr><w:b/></w:rPr>" + Text("b") + "</w:r>"));
}

// The package reads runs that write alike as one, so the text around a run that writes nothing goes into one w:r.
TEST(Body, ARunOfUnwrittenCharactersDoesNotSplitTheTextAroundIt) {
    // The middle run is bold. When it writes nothing, its format must not separate "abc" from
    // "def". A break it does write needs a bold w:r of its own, while a break at the start of the
    // third run still closes the run that began with "abc".
    const struct {
        const char* name;
        std::u16string between, after;
        std::vector<std::string> runs;
    } cases[] = {
        {"embedding", {0x202C}, u"def", {"<w:r>" + Text("abcdef") + "</w:r>"}},
        {"embeddings", {0x202A, 0x202E}, u"def", {"<w:r>" + Text("abcdef") + "</w:r>"}},
        {"control and non-characters", {7, 0xDC00, 0xFFFE}, u"def", {"<w:r>" + Text("abcdef") + "</w:r>"}},
        {"break after",
         {0x202C},
         u"\vdef",
         {"<w:r>" + Text("abc") + R"(<w:br w:type="textWrapping"/></w:r>)", "<w:r>" + Text("def") + "</w:r>"}},
        {"written break",
         u"\v",
         u"def",
         {"<w:r>" + Text("abc") + "</w:r>", R"(<w:r><w:rPr><w:b/></w:rPr><w:br w:type="textWrapping"/></w:r>)",
          "<w:r>" + Text("def") + "</w:r>"}},
    };
    for (const auto& [name, between, after, runs] : cases) {
        EXPECT_THAT(BodyOf(BlockOfUnits(u"abc", between, after)).All("w:r"), testing::ElementsAreArray(runs)) << name;
    }
}

TEST(Body, AParagraphHasItsOwnStyleAndItsMarkTheRunOfItsEndCharacter) {
    BlockBuilder block;
    // Style numbers count from 1, so 2 is "Second". The run's own style number, 1, must not decide
    // the paragraph's style.
    block.paragraph_style = 2;
    block.run.extension.style = 1;
    block.Text("a");
    // Italic covers only the line end, so it appears in the w:rPr of the paragraph mark and not in
    // the run of "a".
    block.font.italic = 1;
    block.Text("\n");
    block.font.italic = 0;
    // Only two styles exist, and a number beyond them is expected to give "Normal".
    block.paragraph_style = 3;
    HostBuilder host(block.Text("b"));
    host.Style("Normal").font.weight = FontRec::kBold;
    host.Style("Second");

    const std::vector<Markup> paragraphs = Export(host.Build()).Body().All("w:p");
    EXPECT_EQ(paragraphs.at(0).Content(),
              R"(<w:pPr><w:pStyle w:val="Second"/><w:rPr><w:i/></w:rPr></w:pPr><w:r>)" + Text("a") + "</w:r>");
    EXPECT_THAT(paragraphs.at(1).Values("w:pStyle"), ElementsAre("Normal"));
}

TEST(Body, IndexesAndPositionsOutsideTheBlockFailTheExport) {
    const auto code_after = [](void (*damage)(HostTextBlock&)) {
        HostTextBlock block = BlockBuilder("ab");
        damage(block);
        return TryExport(HostBuilder(block).Build()).code;
    };
    // The block has one format, so 2 is past the last, and 0 is no valid number either. The end 4
    // lies beyond "ab" and its end character, 3 units in all.
    EXPECT_EQ(code_after([](HostTextBlock& block) { block.runs[0].format = 2; }), QN_ERROR_FAILURE);
    EXPECT_EQ(code_after([](HostTextBlock& block) { block.paragraphs[0].format = 0; }), QN_ERROR_FAILURE);
    EXPECT_EQ(code_after([](HostTextBlock& block) { block.paragraphs[0].end = 4; }), QN_ERROR_FAILURE);
}

TEST(Body, AFieldEndsInTheBlockWhereItsRunsEnd) {
    // The field's text runs up to the end of the first block, so whether the field is over depends
    // on how the second block starts.
    const auto paragraphs_with = [](const BlockBuilder& second) {
        HostBuilder host(BlockBuilder("a").Field(HostFieldKind::anchorLink, {"top"}, "b\n"));
        return Export(host.Block(second).Build()).Body().All("w:p");
    };
    const auto marks = [](const Markup& paragraph) { return paragraph.Values("w:fldChar", "w:fldCharType"); };

    // The same kind and argument continue the field, so the second paragraph gets its end mark but
    // no new begin.
    const auto continued = paragraphs_with(BlockBuilder().Field(HostFieldKind::anchorLink, {"top"}, "c"));
    ASSERT_THAT(continued, SizeIs(2));
    EXPECT_THAT(marks(continued[0]), ElementsAre("begin", "separate"));
    EXPECT_THAT(marks(continued[1]), ElementsAre("end"));

    const auto ended = paragraphs_with(BlockBuilder("c"));
    EXPECT_THAT(marks(ended.at(0)), ElementsAre("begin", "separate", "end"));
    EXPECT_THAT(marks(ended.at(1)), SizeIs(0));
}

TEST(Body, ATableInsideAParagraphCutsItAndOnlyTheFirstPieceHasTheLabel) {
    BlockBuilder block;
    block.para.list.kind = HostListKind::decimal;
    block.para.first_line_indent = -360;
    // The break just before the table is not written, since the table already ends the line. The
    // pen still holds the list and the indent when Rows is called, yet the cell's paragraph is
    // expected to carry only its style.
    block.Text("before\v").Rows({{"cell"}});
    block.para.list.kind = HostListKind::none;

    const Markup body = BodyOf(block);
    EXPECT_THAT(body.Names(), ElementsAre("w:p", "w:tbl", "w:p", "w:sectPr"));
    EXPECT_THAT(body.Paragraphs(), ElementsAre("before", "cell", ""));
    EXPECT_THAT(body.All("w:br"), SizeIs(0));
    EXPECT_THAT(body.First("w:p").Values("w:numId"), ElementsAre("1"));
    EXPECT_EQ(body.First("w:tbl").First("w:pPr").Content(), R"(<w:pStyle w:val="Normal"/>)");
}

TEST(Body, AListLabelLooksLikeTheFirstTextAndNotLikeAMarkBeforeIt) {
    BlockBuilder block;
    block.para.list.kind = HostListKind::decimal;
    block.Field(HostFieldKind::bookmark, {"here"});
    // Set after the bookmark, so only "a" has this colour. Red is in the low byte here and comes
    // first in the package, hence FF0000.
    block.run.color = 0x0000FF;
    const WrittenPackage package = Export(HostBuilder(block.Text("a")).Build());
    EXPECT_THAT(package.Xml("word/numbering.xml").Values("w:color"), ElementsAre("FF0000"));
}

TEST(Body, TheParagraphOfAnEmptyCellTakesNeitherTheStyleNorTheNumberOfTheTextBeforeIt) {
    BlockBuilder builder;
    builder.paragraph_style = 2;
    builder.para.list.kind = HostListKind::decimal;
    HostTextBlock block = builder.Rows({{"a"}});
    BlockRowGroup& row = block.row_groups[0];
    // A first position behind the last marks a cell without text. cells_per_row has to grow along
    // with the list of cells.
    row.cells.push_back({.first = 3, .last = 2, .left = 2000, .width = 2000, .format = 1});
    row.cells_per_row = 2;
    HostBuilder host(block);
    // 300 twentieths of a point are 15 points, which w:sz counts as 30 half-points.
    host.Style("Normal").font.height = -300;
    host.Style("Second");

    const std::vector<Markup> cells = Export(host.Build()).Body().All("w:tc");
    EXPECT_THAT(cells.at(0).All("w:rPr"), SizeIs(0));
    EXPECT_EQ(cells.at(1).First("w:p").Content(), R"(<w:pPr><w:rPr><w:sz w:val="30"/></w:rPr></w:pPr>)");
}

TEST(Body, ATabAtTheRightMarginUsesTheWidthOfItsOwnSection) {
    BlockBuilder pen;
    pen.para.tabs = {HostTab{HostTabKind::rightMargin}};
    HostBuilder host(BlockBuilder(pen).Text("a\n").Section(2).Text("b\n"));
    host.Block(BlockBuilder(pen).Section(2).Text("c")).Story(HeaderFooterKind::defaultHeader, pen, 1);
    // Index 1 is the section that the blocks call 2. Its width of 5880 less 2880 for the margins
    // puts the stop at 3000, also in the second block and in the section's header.
    host.Section(1).header.page_width = 5880;
    host.Style("Normal").paragraph.tabs = {};

    const WrittenPackage package = Export(host.Build());
    EXPECT_THAT(package.Body().Values("w:tab", "w:pos"), ElementsAre("9360", "3000", "3000"));
    EXPECT_THAT(package.Xml("word/header0002.xml").Values("w:tab", "w:pos"), ElementsAre("3000"));
}

TEST(Body, AFramesDocumentThatIsTooOldIsBadInput) {
    const auto code_of = [](std::uint16_t version) {
        Bytes bytes = HostBuilder("a").Build();
        // The version is the first 16-bit field. Here a version that is too old is bad input,
        // whereas QN_Export reports a version error for 1799 too.
        PatchRecord(bytes, 0, U16(version));
        try {
            ReadFrameDocument(bytes);
        } catch (const CFError& error) {
            return error.Code();
        }
        return ResultCode::success;
    };
    EXPECT_EQ(code_of(1799), ResultCode::badInput);
    EXPECT_EQ(code_of(1800), ResultCode::success);
    EXPECT_EQ(code_of(1801), ResultCode::unsupportedVersion);
}

}  // namespace
}  // namespace qn::test
