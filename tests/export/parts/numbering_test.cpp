/*
 * Exports list paragraphs and compares the numbering part with the labels that a reader of the
 * package would count. Most tests set list properties on a pen in ListStory, add paragraphs with
 * it, and write once, after which the story holds the parsed results. Two tests instead start from
 * a docx and send it through a round trip, where the level texts or readings must survive. The
 * recurring question is when a paragraph can stay in an instance (w:num), when it needs another
 * instance of the same definition, and when it needs a new definition (w:abstractNum).
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/docx.h"
#include "support/host_document.h"
#include "support/list_readings.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

// The w:lvlText of each level that a w:numPr of these elements names, as "level text".
std::vector<std::string> NamedLevelTexts(const WrittenPackage& package, const std::vector<Markup>& elements) {
    const Markup numbering = package.Xml("word/numbering.xml");
    std::vector<std::string> texts;
    for (const Markup& element : elements) {
        const Markup numPr = element.First("w:numPr");
        // Elements without numbering are skipped, so the result can be shorter than the input; the
        // Normal style, for one, adds nothing.
        if (numPr.empty()) continue;
        const NamedLevel named = LevelNamedBy(numbering, numPr);
        texts.push_back(std::to_string(named.ilvl) + " " + named.level.First("w:lvlText").Attr("w:val"));
    }
    return texts;
}

// A story of list paragraphs: decimal numbers with a dot and a tab, until the pen is changed.
struct ListStory {
    // The level is left out here because Add sets it for each paragraph.
    ListStory() { list = {.kind = HostListKind::decimal, .separator = '\t', .start = 1, .suffix_char = '.'}; }

    // A paragraph at each of these levels, which count from 1.
    void Add(std::initializer_list<int> host_levels) {
        for (const int level : host_levels) {
            list.level = static_cast<std::uint16_t>(level);
            // The newline ends the paragraph, which is how it takes the list settings that the pen
            // has at this moment. Later changes to the pen touch only paragraphs added after them.
            block.Text("x\n");
        }
    }

    // Call it once, after the last Add: the result fields stay empty until then. The document is
    // taken by value, so a caller can pass one that already has styles.
    void Write(HostBuilder document = {}) {
        // Text added last ends in a newline, so one more paragraph closes the story. Clearing the
        // list keeps that paragraph unnumbered, and num_ids then has one entry for each level
        // passed to Add.
        list = {};
        const WrittenPackage package = Export(document.Block(block).Build());
        num_ids = package.Body().Values("w:numId");
        levels = package.Body().Values("w:ilvl");
        part = package.Xml("word/numbering.xml");
        definitions = part.All("w:abstractNum");
        labels = Labels(package);
    }

    BlockBuilder block;
    // A reference into block, which must therefore be declared first. Copying a story would leave
    // the copy's list bound to the block of the original.
    ListFormatRecord& list = block.para.list;

    std::vector<std::string> num_ids;
    std::vector<std::string> levels;
    Markup part;
    std::vector<Markup> definitions;
    std::vector<std::string> labels;
};

TEST(NumberingPart, IsLeftOutWithoutLists) {
    EXPECT_FALSE(Export(HostBuilder("x").Build()).Has("word/numbering.xml"));
}

// A list that starts again is another instance of its definition, which says where.
TEST(NumberingPart, EqualParagraphsShareADefinitionAndOneThatRestartsAnInstanceOfIt) {
    ListStory story;
    story.block.para.left_indent = 720;
    story.block.para.first_line_indent = -360;
    story.list.start = 3;
    story.Add({1, 1, 1});
    // The flag stays on the pen, so it is set only for the last paragraph. The first three count
    // 3, 4, 5 from the start of 3, and the fourth goes to a second instance that overrides the
    // start with 1.
    story.list.start = 1;
    story.list.flags = ListFormatRecord::kRestart;
    story.Add({1});
    story.Write();

    EXPECT_THAT(story.num_ids, ElementsAre("1", "1", "1", "2"));
    EXPECT_THAT(story.labels, ElementsAre("3.", "4.", "5.", "1."));
    EXPECT_THAT(story.part.Values("w:start"), ElementsAre("3"));
    EXPECT_THAT(story.part.Values("w:abstractNumId"), ElementsAre("0", "0"));
    EXPECT_EQ(story.part.All("w:num").at(1).Content(),
              R"(<w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="0"><w:startOverride w:val="1"/></w:lvlOverride>)");
    // The indents of 720 and -360 come back as a left indent of 720 with a hanging 360, and the
    // tab stop sits at the left indent. The label's run properties are spelt out even where they
    // are off, since a level that leaves one unsaid takes it from the paragraph's mark.
    EXPECT_EQ(story.definitions.at(0).Content(),
              R"(<w:multiLevelType w:val="singleLevel"/><w:lvl w:ilvl="0"><w:start w:val="3"/>)"
              R"(<w:numFmt w:val="decimal"/><w:suff w:val="tab"/><w:lvlText w:val="%1."/>)"
              R"(<w:pPr><w:tabs><w:tab w:val="num" w:pos="720"/></w:tabs><w:ind w:left="720" w:hanging="360"/></w:pPr>)"
              R"(<w:rPr><w:rFonts w:hint="default" w:ascii="Arial" w:hAnsi="Arial" w:eastAsia="Arial" w:cs="Arial"/>)"
              R"(<w:b w:val="off"/><w:i w:val="off"/><w:strike w:val="off"/><w:color w:val="auto"/>)"
              R"(<w:position w:val="0"/><w:sz w:val="20"/><w:u w:val="none"/><w:shd w:val="clear" w:fill="auto"/>)"
              R"(</w:rPr></w:lvl>)");
}

// After a number above it a level starts anew by itself, so a restart there needs no list of its own unless it starts
// elsewhere.
TEST(NumberingPart, ARestartBelowANewUpperNumberKeepsTheList) {
    ListStory story;
    // Each round writes one upper number and one restarted lower one: 1. and 1., then 2. and 1.,
    // then 3. and 6. The first two lower starts agree with the definition's start of 1, so only
    // the 6 needs a second instance.
    for (const int start : {1, 1, 6}) {
        // The pen still carries the restart flag and start of the round before; without this reset
        // the upper level would start again too, instead of counting 1, 2, 3.
        story.list.flags = 0;
        story.list.start = 1;
        story.Add({1});
        story.list.flags = ListFormatRecord::kRestart;
        story.list.start = static_cast<std::uint16_t>(start);
        story.Add({2});
    }
    story.Write();

    EXPECT_THAT(story.num_ids, ElementsAre("1", "1", "1", "1", "1", "2"));
    EXPECT_THAT(story.labels, ElementsAre("1.", "1.", "2.", "1.", "3.", "6."));
    EXPECT_EQ(story.definitions.size(), 1U);
    EXPECT_EQ(story.part.All("w:num").at(1).Content(),
              R"(<w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="1"><w:startOverride w:val="6"/></w:lvlOverride>)");
}

// Below a new upper number a level begins at the number that the host gives it, also where the list's level began at
// another before.
TEST(NumberingPart, ALevelBeginsBelowANewUpperNumberAtItsOwnStart) {
    ListStory story;
    story.Add({1});
    // No restart flag is set in this story. The lower level begins at 2 under the first upper
    // number and at 1 under the second, purely from the start given with each paragraph.
    story.list.start = 2;
    story.Add({2});
    story.list.start = 1;
    story.Add({1, 2});
    story.Write();

    EXPECT_THAT(story.labels, ElementsAre("1.", "2.", "2.", "1."));
    EXPECT_EQ(story.definitions.size(), 1U);
}

// Where the numbers above a level become a fixed prefix, a list that starts again under each upper number has another
// label each time. The definition stays one, and each instance overrides only the level that differs.
TEST(NumberingPart, AListThatStartsAgainWithAnotherLabelOverridesOnlyThatLevel) {
    constexpr int kArticles = 12;
    std::string body;
    std::vector<std::string> readings;
    for (int article = 1; article <= kArticles; ++article) {
        body += Paragraph("art", "<w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr>");
        readings.push_back("Article " + NumberText(article, "upperRoman") + ".\tart");
        for (int section = 1; section <= 2; ++section) {
            body += Paragraph("sec", "<w:numPr><w:ilvl w:val='1'/><w:numId w:val='1'/></w:numPr>");
            // The article number is decimal here although level 0 counts in upper roman, because
            // w:isLgl on level 1 shows the upper numbers as decimals: Article IV. is followed by
            // 4.1 and 4.2.
            readings.push_back(std::to_string(article) + "." + std::to_string(section) + "\tsec");
        }
    }
    const Docx docx = Docx(body).Numbering(
        "<w:abstractNum w:abstractNumId='0'><w:multiLevelType w:val='multilevel'/><w:lvl w:ilvl='0'>"
        "<w:numFmt w:val='upperRoman'/><w:lvlText w:val='Article %1.'/></w:lvl><w:lvl w:ilvl='1'><w:isLgl/>"
        "<w:numFmt w:val='decimal'/><w:lvlText w:val='%1.%2'/></w:lvl></w:abstractNum>"
        "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>");
    const WrittenPackage package = RoundTrip(docx);
    std::vector<std::string> seen = Readings(package);
    seen.pop_back();  // the paragraph that ends the story
    EXPECT_EQ(seen, readings);
    const Markup numbering = package.Xml("word/numbering.xml");
    // Twelve articles produce two definitions in all, not one for each article, and each override
    // carries a single level.
    EXPECT_EQ(numbering.All("w:abstractNum").size(), 2U);
    for (const Markup& override : numbering.All("w:lvlOverride")) EXPECT_EQ(override.All("w:lvl").size(), 1U);
    EXPECT_EQ(SecondTripChange(docx), "");
}

TEST(NumberingPart, ASkippedLevelOrAnotherKindBeginsADefinitionThatKeepsTheUpperCounts) {
    ListStory story;
    // The jump from level 1 to 3 leaves level 2 unused in the first definition. When level 2 then
    // appears, it gets a second definition, and the change to letters gets a third.
    story.Add({1, 1, 3, 2});
    story.list.kind = HostListKind::lowerLetter;
    story.Add({2});
    story.Write();

    EXPECT_THAT(story.num_ids, ElementsAre("1", "1", "1", "2", "3"));
    EXPECT_THAT(story.levels, ElementsAre("0", "0", "2", "1", "1"));
    // Two upper paragraphs were counted before the new definition, so its upper level starts at 2
    // and a label that refers to it would still read 2.
    EXPECT_EQ(story.definitions.at(1).Values("w:start").front(), "2");
    EXPECT_EQ(story.definitions.at(2).Values("w:numFmt").at(1), "lowerLetter");
    // The skipped level is still written, with a plain decimal format and its own number as text.
    // It has no w:rPr, unlike a level that a paragraph used.
    EXPECT_EQ(
        story.definitions.at(0).All("w:lvl").at(1).Content(),
        R"(<w:start w:val="1"/><w:numFmt w:val="decimal"/><w:suff w:val="tab"/><w:lvlText w:val="%2."/>)"
        R"(<w:pPr><w:tabs><w:tab w:val="num" w:pos="720"/></w:tabs><w:ind w:left="720" w:hanging="360"/></w:pPr>)");
}

TEST(NumberingPart, AnotherLookOverridesTheLevelAndGoesOnCounting) {
    ListStory story;
    story.list.start = 4;
    // Each new colour gets an instance, and a colour that returns gets its earlier one back: 0, 1,
    // 1, 0, 2, 1 gives instances 1, 2, 2, 1, 3, 2.
    for (const std::uint32_t color : {0U, 1U, 1U, 0U, 2U, 1U}) {
        story.block.run.color = color;
        story.Add({1});
    }
    story.block.run.color = 0;
    story.Add({1, 2});
    story.block.run.color = 1;
    story.Add({2});
    story.Write();

    EXPECT_THAT(story.num_ids, ElementsAre("1", "2", "2", "1", "3", "2", "1", "1", "2"));
    EXPECT_EQ(story.definitions.size(), 1U);
    const Markup second = story.part.All("w:num").at(1);
    // Instance 2 was used with colour 1 at both levels, so it overrides both. Each override
    // repeats the start of 4, and colour 1 is written as 010000 because the host keeps red in the
    // lowest byte.
    EXPECT_THAT(second.Values("w:lvlOverride", "w:ilvl"), ElementsAre("0", "1"));
    EXPECT_THAT(second.Values("w:start"), ElementsAre("4", "4"));
    EXPECT_THAT(second.Values("w:color"), ElementsAre("010000", "010000"));
}

TEST(NumberingPart, AnOutlineRepeatsTheTextsOfTheUpperLevels) {
    ListStory story;
    story.list.flags = ListFormatRecord::kOutline;
    story.list.prefix_string = story.block.String("Art ");
    story.list.separator = ' ';
    story.Add({1});
    // An index of 99 adds no prefix, so the third level's text begins with the Art that belongs to
    // the first level and ends with its own bracket.
    story.list.prefix_string = 99;
    story.list.suffix_char = ')';
    story.list.separator = 1;
    story.Add({3});
    story.Write();

    const std::vector<Markup> levels = story.part.All("w:lvl");
    // All nine levels of an outline are written although only two are used. The assertion also
    // guards the indexing below.
    ASSERT_EQ(levels.size(), 9U);
    EXPECT_THAT(levels[2].Values("w:lvlText"), ElementsAre("Art %1.%2.%3)"));
    // The separator decides w:suff: a space gives space and the value 1 gives nothing, where the
    // tab of the other stories gives tab.
    EXPECT_THAT(levels[0].Values("w:suff"), ElementsAre("space"));
    EXPECT_THAT(levels[2].Values("w:suff"), ElementsAre("nothing"));
}

TEST(NumberingPart, BulletsShareTheFirstDefinitionThatFits) {
    ListStory story;
    story.list.kind = HostListKind::bullet;
    story.Add({1, 1});
    story.list.bullet_char = 0xA7;
    story.list.bullet_size = 180;
    // Level 1 of the first definition already holds another bullet, so this one opens a second.
    // Level 2 is still free in the first and goes there, and level 12 is limited to the last
    // level, ilvl 8.
    story.Add({1, 2, 12});
    story.list.bullet_char = 0xB7;
    story.list.bullet_size = -1;
    // Level 2 of the first definition now holds the 0xA7 bullet, so this paragraph goes to the
    // second, where that level is free. The level 1 bullet matches the first definition again.
    story.Add({2, 1});
    story.list.kind = HostListKind::decimal;
    // A decimal paragraph at level 12 is not limited like the bullet: it gets w:numId 0, which
    // means no list.
    story.Add({12});
    story.Write();

    EXPECT_THAT(story.num_ids, ElementsAre("1", "1", "2", "1", "1", "2", "1", "0"));
    EXPECT_THAT(story.levels, ElementsAre("0", "0", "0", "1", "8", "1", "0", "0"));
    const std::vector<Markup> levels = story.definitions.at(0).All("w:lvl");
    EXPECT_THAT(levels.at(0).Values("w:lvlText"), ElementsAre("\uF0B7"));
    // A bullet character is moved up by 0xF000, so 0xA7 becomes U+F0A7. The size of 180 becomes
    // 18, since w:sz counts half points.
    EXPECT_THAT(levels.at(1).Values("w:lvlText"), ElementsAre("\uF0A7"));
    EXPECT_THAT(levels.at(1).Values("w:sz"), ElementsAre("18"));
    EXPECT_THAT(levels.at(1).Values("w:rFonts", "w:ascii"), ElementsAre("Symbol"));
}

TEST(NumberingPart, AStyleHasADefinitionOfItsOwnThatStartsAtOne) {
    HostBuilder document;
    // The start of 7 is not carried over: a style's definition begins at 1.
    document.Style("Steps").paragraph.list = {.kind = HostListKind::upperRoman, .start = 7};
    document.Style("Dots").paragraph.list = {.kind = HostListKind::bullet, .separator = '\t'};
    ListStory story;
    story.list.kind = HostListKind::bullet;
    story.Add({1});
    story.Write(document);

    // The styles take instances 1 and 2. The paragraph gets a third although Dots is a bullet list
    // too, because a style's definition is not shared with paragraphs.
    EXPECT_EQ(story.num_ids.at(0), "3");
    EXPECT_THAT(story.part.Values("w:pStyle"), ElementsAre("Steps", "Dots"));
    EXPECT_THAT(story.definitions.at(0).Values("w:start"), ElementsAre("1"));
    EXPECT_THAT(story.definitions.at(0).Values("w:numFmt"), ElementsAre("upperRoman"));
}

// The host shows an outline level as the label of the level above, then the level's own prefix, number and suffix. A
// heading style's list holds its own level alone, and the levels around it must join the numbers as the source did.
TEST(NumberingPart, OutlineLevelTextsReadAsTheSourceDidThroughStylesAndParagraphs) {
    const std::vector<std::vector<std::string>> outlines = {
        {"%1", "%1.%2", "%1.%2.%3"},
        {"%1.", "%1.%2", "%1.%2.%3"},
        {"%1.", "%1.%2.", "%1.%2.%3."},
        {"%1", "%1-%2", "%1-%2-%3"},
        {"(%1)"},
        {"%1.", "%1.%2"},
        {"%1", "%1.%2."},
    };
    // The levels are all decimal, so w:isLgl has nothing to change and both passes expect the same
    // texts.
    for (const bool legal : {false, true}) {
        for (const std::vector<std::string>& texts : outlines) {
            std::string levels;
            std::string styles = R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal">)"
                                 R"(<w:name w:val="Normal"/></w:style>)";
            std::string body;
            std::vector<std::string> expected;
            for (std::size_t ilvl = 0; ilvl < texts.size(); ++ilvl) {
                const std::string level = std::to_string(ilvl);
                const std::string numPr = "<w:numPr><w:ilvl w:val='" + level + "'/><w:numId w:val='1'/></w:numPr>";
                levels += "<w:lvl w:ilvl='" + level + "'><w:numFmt w:val='decimal'/>" + (legal ? "<w:isLgl/>" : "") +
                          "<w:lvlText w:val='" + texts[ilvl] + "'/></w:lvl>";
                styles += "<w:style w:type='paragraph' w:styleId='H" + level + "'><w:name w:val='heading " + level +
                          "'/><w:pPr>" + numPr + "</w:pPr></w:style>";
                // Each level is used twice, once through its heading style and once by direct
                // numbering. The body must therefore show every expected text twice in a row,
                // while the styles show it once.
                body += Paragraph("in style", "<w:pStyle w:val='H" + level + "'/>") + Paragraph("own", numPr);
                expected.push_back(level + " " + texts[ilvl]);
            }
            const WrittenPackage package = RoundTrip(Docx(body).Styles(styles).Numbering(
                "<w:abstractNum w:abstractNumId='0'><w:multiLevelType w:val='multilevel'/>" + levels +
                "</w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='0'/>"
                "</w:num>"));
            std::vector<std::string> twice;
            for (const std::string& text : expected) twice.insert(twice.end(), 2, text);
            SCOPED_TRACE(texts.back() + (legal ? " legal" : ""));
            EXPECT_EQ(NamedLevelTexts(package, package.Xml("word/styles.xml").All("w:style")), expected);
            EXPECT_EQ(NamedLevelTexts(package, package.Body().All("w:p")), twice);
        }
    }
}

}  // namespace
}  // namespace qn::test
