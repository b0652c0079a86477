#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/docx.h"
#include "support/host_document.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

// The w:lvl that an instance shows at a level, and the id of the definition that counts it.
struct NamedLevel {
    std::size_t ilvl = 0;
    Markup level;
    std::string definition;
};

NamedLevel LevelOf(const Markup& numbering, const std::string& num_id, std::size_t ilvl) {
    const Markup instance = numbering.All("w:num").at(std::stoul(num_id) - 1);
    NamedLevel named{.ilvl = ilvl, .definition = instance.First("w:abstractNumId").Attr("w:val")};
    for (const Markup& override : instance.All("w:lvlOverride")) {
        if (override.Attr("w:ilvl") == std::to_string(ilvl) && !override.First("w:lvl").empty()) named.level = override;
    }
    if (named.level.empty()) {
        named.level = numbering.All("w:abstractNum").at(std::stoul(named.definition)).All("w:lvl").at(named.ilvl);
    }
    return named;
}

// The number at which the first paragraph of the instance at the level starts it again, if the instance says one.
std::optional<int> StartOverride(const Markup& numbering, const std::string& num_id, std::size_t ilvl) {
    const Markup instance = numbering.All("w:num").at(std::stoul(num_id) - 1);
    for (const Markup& override : instance.All("w:lvlOverride")) {
        const Markup start = override.First("w:startOverride");
        if (override.Attr("w:ilvl") == std::to_string(ilvl) && !start.empty()) return std::stoi(start.Attr("w:val"));
    }
    return std::nullopt;
}

NamedLevel LevelNamedBy(const Markup& numbering, const Markup& numPr) {
    return LevelOf(numbering, numPr.First("w:numId").Attr("w:val"), std::stoul(numPr.First("w:ilvl").Attr("w:val")));
}

// The w:lvlText of each level that a w:numPr of these elements names, as "level text".
std::vector<std::string> NamedLevelTexts(const WrittenPackage& package, const std::vector<Markup>& elements) {
    const Markup numbering = package.Xml("word/numbering.xml");
    std::vector<std::string> texts;
    for (const Markup& element : elements) {
        const Markup numPr = element.First("w:numPr");
        if (numPr.empty()) continue;
        const NamedLevel named = LevelNamedBy(numbering, numPr);
        texts.push_back(std::to_string(named.ilvl) + " " + named.level.First("w:lvlText").Attr("w:val"));
    }
    return texts;
}

// A number as a level of that format shows it.
std::string NumberText(int number, const std::string& format) {
    if (format == "lowerLetter" || format == "upperLetter") {
        const char letter = static_cast<char>((format == "lowerLetter" ? 'a' : 'A') + (number - 1) % 26);
        return std::string(static_cast<std::size_t>((number - 1) / 26 + 1), letter);
    }
    if (format != "lowerRoman" && format != "upperRoman") return std::to_string(number);
    const std::pair<int, const char*> numerals[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                    {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                                                    {5, "v"},    {4, "iv"},   {1, "i"}};
    std::string text;
    for (const auto& [value, numeral] : numerals) {
        for (; number >= value; number -= value) text += numeral;
    }
    if (format == "upperRoman") {
        for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// What a reader sees of each body paragraph: the label of its list level, as a reader counts it, with what follows it,
// then the paragraph's text. A level goes on from its last number, starts again after a paragraph above it and at the
// first paragraph of an instance that says so, and a level above that has no number yet shows its start.
std::vector<std::string> Readings(const WrittenPackage& package) {
    const Markup numbering = package.Has("word/numbering.xml") ? package.Xml("word/numbering.xml") : Markup();
    std::map<std::string, std::map<std::size_t, int>> counts;      // by definition and level
    std::set<std::pair<std::string, std::size_t>> instances_seen;  // at a level
    std::vector<std::string> readings;
    for (const Markup& paragraph : package.Body().All("w:p")) {
        const Markup numPr = paragraph.First("w:numPr");
        if (numPr.empty() || numPr.First("w:numId").Attr("w:val") == "0") {
            readings.push_back(paragraph.Text());
            continue;
        }
        const std::string num_id = numPr.First("w:numId").Attr("w:val");
        const NamedLevel named = LevelNamedBy(numbering, numPr);
        const auto start = [&](std::size_t ilvl) {
            return std::stoi(LevelOf(numbering, num_id, ilvl).level.First("w:start").Attr("w:val"));
        };
        std::map<std::size_t, int>& count = counts[named.definition];
        const auto own = count.find(named.ilvl);
        count[named.ilvl] = own == count.end() ? start(named.ilvl) : own->second + 1;
        const std::optional<int> restart = StartOverride(numbering, num_id, named.ilvl);
        if (instances_seen.emplace(num_id, named.ilvl).second && restart) count[named.ilvl] = *restart;
        count.erase(count.upper_bound(named.ilvl), count.end());
        for (std::size_t upper = 0; upper < named.ilvl; ++upper) count.try_emplace(upper, start(upper));

        std::string label;
        const std::string text = named.level.First("w:lvlText").Attr("w:val");
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] != '%' || at + 1 == text.size()) {
                label += text[at];
                continue;
            }
            const auto upper = static_cast<std::size_t>(text[++at] - '1');
            label += NumberText(count[upper], LevelOf(numbering, num_id, upper).level.First("w:numFmt").Attr("w:val"));
        }
        const std::string suffix = named.level.First("w:suff").Attr("w:val");
        readings.push_back(label + (suffix == "space" ? " " : suffix == "nothing" ? "" : "\t") + paragraph.Text());
    }
    return readings;
}

// The labels alone, of the numbered paragraphs.
std::vector<std::string> Labels(const WrittenPackage& package) {
    std::vector<std::string> labels;
    const std::vector<Markup> paragraphs = package.Body().All("w:p");
    const std::vector<std::string> readings = Readings(package);
    for (std::size_t at = 0; at < paragraphs.size(); ++at) {
        if (paragraphs[at].First("w:numPr").empty()) continue;
        labels.push_back(readings[at].substr(0, readings[at].find('\t')));
    }
    return labels;
}

// A story of list paragraphs: decimal numbers with a dot and a tab, until the pen is changed.
struct ListStory {
    ListStory() { list = {.kind = HostListKind::decimal, .separator = '\t', .start = 1, .suffix_char = '.'}; }

    // A paragraph at each of these levels, which count from 1.
    void Add(std::initializer_list<int> host_levels) {
        for (const int level : host_levels) {
            list.level = static_cast<std::uint16_t>(level);
            block.Text("x\n");
        }
    }

    void Write(HostBuilder document = {}) {
        list = {};
        const WrittenPackage package = Export(document.Block(block).Build());
        num_ids = package.Body().Values("w:numId");
        levels = package.Body().Values("w:ilvl");
        part = package.Xml("word/numbering.xml");
        definitions = part.All("w:abstractNum");
        labels = Labels(package);
    }

    BlockBuilder block;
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
    for (const int start : {1, 1, 6}) {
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
    EXPECT_EQ(numbering.All("w:abstractNum").size(), 2U);
    for (const Markup& override : numbering.All("w:lvlOverride")) EXPECT_EQ(override.All("w:lvl").size(), 1U);
    EXPECT_EQ(SecondTripChange(docx), "");
}

TEST(NumberingPart, ASkippedLevelOrAnotherKindBeginsADefinitionThatKeepsTheUpperCounts) {
    ListStory story;
    story.Add({1, 1, 3, 2});
    story.list.kind = HostListKind::lowerLetter;
    story.Add({2});
    story.Write();

    EXPECT_THAT(story.num_ids, ElementsAre("1", "1", "1", "2", "3"));
    EXPECT_THAT(story.levels, ElementsAre("0", "0", "2", "1", "1"));
    EXPECT_EQ(story.definitions.at(1).Values("w:start").front(), "2");
    EXPECT_EQ(story.definitions.at(2).Values("w:numFmt").at(1), "lowerLetter");
    EXPECT_EQ(
        story.definitions.at(0).All("w:lvl").at(1).Content(),
        R"(<w:start w:val="1"/><w:numFmt w:val="decimal"/><w:suff w:val="tab"/><w:lvlText w:val="%2."/>)"
        R"(<w:pPr><w:tabs><w:tab w:val="num" w:pos="720"/></w:tabs><w:ind w:left="720" w:hanging="360"/></w:pPr>)");
}

TEST(NumberingPart, AnotherLookOverridesTheLevelAndGoesOnCounting) {
    ListStory story;
    story.list.start = 4;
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
    story.list.prefix_string = 99;
    story.list.suffix_char = ')';
    story.list.separator = 1;
    story.Add({3});
    story.Write();

    const std::vector<Markup> levels = story.part.All("w:lvl");
    ASSERT_EQ(levels.size(), 9U);
    EXPECT_THAT(levels[2].Values("w:lvlText"), ElementsAre("Art %1.%2.%3)"));
    EXPECT_THAT(levels[0].Values("w:suff"), ElementsAre("space"));
    EXPECT_THAT(levels[2].Values("w:suff"), ElementsAre("nothing"));
}

TEST(NumberingPart, BulletsShareTheFirstDefinitionThatFits) {
    ListStory story;
    story.list.kind = HostListKind::bullet;
    story.Add({1, 1});
    story.list.bullet_char = 0xA7;
    story.list.bullet_size = 180;
    story.Add({1, 2, 12});
    story.list.bullet_char = 0xB7;
    story.list.bullet_size = -1;
    story.Add({2, 1});
    story.list.kind = HostListKind::decimal;
    story.Add({12});
    story.Write();

    EXPECT_THAT(story.num_ids, ElementsAre("1", "1", "2", "1", "1", "2", "1", "0"));
    EXPECT_THAT(story.levels, ElementsAre("0", "0", "0", "1", "8", "1", "0", "0"));
    const std::vector<Markup> levels = story.definitions.at(0).All("w:lvl");
    EXPECT_THAT(levels.at(0).Values("w:lvlText"), ElementsAre("\uF0B7"));
    EXPECT_THAT(levels.at(1).Values("w:lvlText"), ElementsAre("\uF0A7"));
    EXPECT_THAT(levels.at(1).Values("w:sz"), ElementsAre("18"));
    EXPECT_THAT(levels.at(1).Values("w:rFonts", "w:ascii"), ElementsAre("Symbol"));
}

TEST(NumberingPart, AStyleHasADefinitionOfItsOwnThatStartsAtOne) {
    HostBuilder document;
    document.Style("Steps").paragraph.list = {.kind = HostListKind::upperRoman, .start = 7};
    document.Style("Dots").paragraph.list = {.kind = HostListKind::bullet, .separator = '\t'};
    ListStory story;
    story.list.kind = HostListKind::bullet;
    story.Add({1});
    story.Write(document);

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

// Where no paragraph of its list stands at the levels above, a reader of the source sees the numbers that they imply in
// front of the level's own. The written lists show them alike, on the first trip and on the second.
TEST(NumberingPart, ALevelShowsTheNumbersThatTheLevelsAboveItImply) {
    const auto level = [](int ilvl, const std::string& start, const std::string& text) {
        return "<w:lvl w:ilvl='" + std::to_string(ilvl) + "'><w:start w:val='" + start +
               "'/><w:numFmt w:val='decimal'/><w:lvlText w:val='" + text + "'/></w:lvl>";
    };
    const auto list = [](int id, const std::string& levels) {
        const std::string number = std::to_string(id);
        return "<w:abstractNum w:abstractNumId='" + number + "'><w:multiLevelType w:val='multilevel'/>" + levels +
               "</w:abstractNum><w:num w:numId='" + std::to_string(id + 1) + "'><w:abstractNumId w:val='" + number +
               "'/></w:num>";
    };
    const auto items = [](const std::vector<std::pair<int, int>>& lists_and_levels) {
        std::string body;
        for (const auto& [num_id, ilvl] : lists_and_levels) {
            body += Paragraph("x", "<w:numPr><w:ilvl w:val='" + std::to_string(ilvl) + "'/><w:numId w:val='" +
                                       std::to_string(num_id) + "'/></w:numPr>");
        }
        return body;
    };
    const std::string from_three = list(0, level(0, "3", "%1") + level(1, "1", "%1.%2") + level(2, "3", "%1.%2.%3"));
    const std::string another = list(1, level(0, "1", "%1.") + level(1, "1", "%2)"));
    struct Case {
        const char* name;
        std::string numbering;
        std::vector<std::pair<int, int>> items;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"levels above without paragraphs", from_three, {{1, 1}, {1, 1}, {1, 2}}, {"3.1", "3.2", "3.2.3"}},
        {"a level above that comes later", from_three, {{1, 2}, {1, 0}, {1, 1}}, {"3.1.3", "4", "4.1"}},
        {"another list above",
         from_three + another,
         {{1, 0}, {1, 1}, {2, 0}, {1, 1}, {1, 2}, {2, 1}, {1, 0}},
         {"3", "3.1", "1.", "3.2", "3.2.3", "1)", "4"}},
        {"another list above a first paragraph",
         another + list(2, level(0, "5", "%1") + level(1, "1", "%1.%2")),
         {{2, 0}, {3, 1}, {3, 1}},
         {"1.", "5.1", "5.2"}},
    };
    for (const Case& test : cases) {
        const Docx docx = Docx(items(test.items)).Numbering(test.numbering);
        EXPECT_EQ(Labels(RoundTrip(docx)), test.labels) << test.name;
        EXPECT_EQ(SecondTripChange(docx), "") << test.name;
    }
}

// A level's own text says which numbers of the levels above it shows, in which figures and with what between them,
// whether the level shows a number of its own or not. The written lists read as the source does, on every trip.
TEST(NumberingPart, ALevelShowsTheNumbersAboveItAsItsOwnTextSays) {
    const auto level = [](int ilvl, const std::string& text, const std::string& format = "decimal",
                          const std::string& more = "") {
        return "<w:lvl w:ilvl='" + std::to_string(ilvl) + "'>" + more + "<w:numFmt w:val='" + format +
               "'/><w:lvlText w:val='" + text + "'/></w:lvl>";
    };
    const auto list = [](const std::string& levels) {
        return "<w:abstractNum w:abstractNumId='0'><w:multiLevelType w:val='multilevel'/>" + levels +
               "</w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>";
    };
    const auto item = [](int ilvl, const std::string& text) {
        return Paragraph(text, "<w:numPr><w:ilvl w:val='" + std::to_string(ilvl) + "'/><w:numId w:val='1'/></w:numPr>");
    };
    const auto heading = [](int number, const std::string& text) {
        return Paragraph(text, "<w:pStyle w:val='Heading" + std::to_string(number) + "'/>");
    };
    const std::string legal = "<w:isLgl/>";
    const auto heading_style = [](int number, const std::string& ilvl) {
        const std::string name = std::to_string(number);
        return "<w:style w:type='paragraph' w:styleId='Heading" + name + "'><w:name w:val='heading " + name +
               "'/><w:pPr><w:numPr>" + ilvl + "<w:numId w:val='1'/></w:numPr></w:pPr></w:style>";
    };
    const auto heading_level = [](int number) { return "<w:pStyle w:val='Heading" + std::to_string(number) + "'/>"; };
    const std::string flush = "<w:pPr><w:ind w:left='0' w:firstLine='0'/></w:pPr>";
    const std::string legal_outline = list(
        level(0, "Article %1.", "upperRoman", heading_level(1) + flush) +
        level(1, "Section %1.%2", "decimalZero", heading_level(2) + legal + flush) +
        level(2, "(%3)", "lowerLetter", heading_level(3) + "<w:pPr><w:ind w:left='720' w:hanging='432'/></w:pPr>"));
    const std::string headings = heading(1, "One") + heading(2, "Two") + heading(3, "Three") + Paragraph("") +
                                 heading(1, "Four") + heading(2, "Five") + heading(3, "Six");
    struct Case {
        const char* name;
        Docx docx;
        std::vector<std::string> readings;
    };
    const Case cases[] = {
        {"text above",
         Docx(item(0, "art") + item(1, "one") + item(1, "two"))
             .Numbering(list(level(0, "Article") + level(1, "%1.%2"))),
         {"Article\tart", "1.1\tone", "1.2\ttwo"}},
        {"text between",
         Docx(item(0, "a") + item(1, "s") + item(2, "x") + item(0, "b") + item(1, "s") + item(2, "y"))
             .Numbering(list(level(0, "%1.") + level(1, "Section") + level(2, "%1.%2.%3"))),
         {"1.\ta", "Section\ts", "1.1.1\tx", "2.\tb", "Section\ts", "2.1.1\ty"}},
        {"one character above",
         Docx(item(0, "art") + item(1, "one") + item(1, "two")).Numbering(list(level(0, "A") + level(1, "%1.%2"))),
         {"\uF0B7\tart", "1.1\tone", "1.2\ttwo"}},
        {"only the numbers above",
         Docx(item(0, "a") + item(1, "b") + item(1, "c") + item(2, "d"))
             .Numbering(list(level(0, "%1") + level(1, "%1.") + level(2, "%1.%2.%3"))),
         {"1\ta", "1.\tb", "1.\tc", "1.2.1\td"}},
        {"other separators above",
         Docx(item(0, "a") + item(1, "b") + item(2, "c"))
             .Numbering(list(level(0, "%1") + level(1, "%1-%2") + level(2, "%1.%2.%3"))),
         {"1\ta", "1-1\tb", "1.1.1\tc"}},
        {"legal numbers under Roman ones",
         Docx(item(0, "a") + item(1, "b") + item(1, "c"))
             .Numbering(list(level(0, "%1.", "upperRoman") + level(1, "%1.%2", "decimal", legal))),
         {"I.\ta", "1.1\tb", "1.2\tc"}},
        {"words above",
         Docx(item(0, "a") + item(1, "b") + item(2, "c") + item(1, "d"))
             .Numbering(list(level(0, "Section %1.") + level(1, "%1.%2") + level(2, "%1.%2.%3"))),
         {"Section 1.\ta", "1.1\tb", "1.1.1\tc", "1.2\td"}},
        {"words and Roman numbers above",
         Docx(item(0, "Intro") + item(1, "Quorum"))
             .Numbering(list(level(0, "ARTICLE %1 \u2014 ", "upperRoman") +
                             level(1, "%1.%2", "decimal", legal + "<w:start w:val='5'/>"))),
         {"ARTICLE I \u2014 \tIntro", "1.5\tQuorum"}},
        {"a plain level under an outline",
         Docx(item(0, "One") + item(1, "Two") + item(2, "Three") + Paragraph("") + item(0, "Four") + item(1, "Five") +
              item(2, "Six"))
             .Numbering(list(level(0, "%1.") + level(1, "%1.%2") + level(2, "(%3)", "lowerLetter"))),
         {"1.\tOne", "1.1\tTwo", "(a)\tThree", "", "2.\tFour", "2.1\tFive", "(a)\tSix"}},
        {"a legal outline through heading styles",
         Docx(headings)
             .Styles(heading_style(1, "") + heading_style(2, "<w:ilvl w:val='1'/>") +
                     heading_style(3, "<w:ilvl w:val='2'/>"))
             .Numbering(legal_outline),
         {"Article I.\tOne", "Section 1.1\tTwo", "(a)\tThree", "", "Article II.\tFour", "Section 2.1\tFive",
          "(a)\tSix"}},
    };
    for (const Case& test : cases) {
        std::vector<std::string> readings = Readings(RoundTrip(test.docx));
        readings.pop_back();  // the paragraph that ends the story
        EXPECT_EQ(readings, test.readings) << test.name;
        EXPECT_EQ(SecondTripChange(test.docx), "") << test.name;
    }
}

}  // namespace
}  // namespace qn::test
