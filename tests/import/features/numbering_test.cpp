/*
 * Checks how the numbering definitions of a WordprocessingML document become the host's list
 * records, and whether labels survive an export and a second import. Small builders nest XML
 * strings: levels and overrides go into Abstract and Num, and ImportItems adds a paragraph per
 * Item, imports the package and returns the paragraph records. CountItems and Affixes reduce a
 * record to what the tables compare: flags and start number, or the text around the number. The
 * round-trip tests at the end mostly build with lambdas of their own and compare the labels a
 * reader sees. Tests share the constant level strings and no changing state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "support/host_document.h"
#include "support/list_readings.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

// The arguments go into the attributes unescaped, so text can carry a character reference such as
// "&#10;", but an apostrophe or "<" would break the XML. What more holds is placed behind
// w:lvlText.
std::string Level(int ilvl, const std::string& text, const std::string& format = "decimal",
                  const std::string& more = "") {
    return "<w:lvl w:ilvl='" + std::to_string(ilvl) + "'><w:numFmt w:val='" + format + "'/><w:lvlText w:val='" + text +
           "'/>" + more + "</w:lvl>";
}

std::string Abstract(int id, const std::string& content) {
    return "<w:abstractNum w:abstractNumId='" + std::to_string(id) + "'>" + content + "</w:abstractNum>";
}

std::string Num(int id, int abstract_id, const std::string& overrides = "") {
    return "<w:num w:numId='" + std::to_string(id) + "'><w:abstractNumId w:val='" + std::to_string(abstract_id) +
           "'/>" + overrides + "</w:num>";
}

// The content may be a w:startOverride, a whole Level, or both; the tables below use all three
// forms, because each affects the count differently.
std::string Override(int ilvl, const std::string& content) {
    return "<w:lvlOverride w:ilvl='" + std::to_string(ilvl) + "'>" + content + "</w:lvlOverride>";
}

std::string Start(const std::string& value) {
    return "<w:start w:val='" + value + "'/>";
}

// List 1.
std::string List(const std::string& levels, const std::string& overrides = "") {
    // Takes abstract id 0 and list id 1, so cases that add lists go on with Abstract(1, ...) and
    // Num(2, ...). Num(2, 0) instead adds a second instance of this same definition, which shares
    // its count.
    return Abstract(0, levels) + Num(1, 0, overrides);
}

// The list comes first and the level second, the reverse of Item.
std::string NumPr(int num_id, int ilvl) {
    return "<w:numPr><w:ilvl w:val='" + std::to_string(ilvl) + "'/><w:numId w:val='" + std::to_string(num_id) +
           "'/></w:numPr>";
}

struct Item {
    // Not explicit, so that a brace list can mix both forms: {0, {0, 2}} is an item at level 0 of
    // list 1, then one at level 0 of list 2. The level comes first.
    Item(int level, int list = 1) : ilvl(level), num_id(list) {}
    int ilvl;
    int num_id;
};

// Gives each item the text "x" and returns the records in the order of the items, so index n of
// the result belongs to items[n]. Levels and list ids are not checked, which lets tests pass ones
// that name nothing.
std::vector<ParagraphInfo> ImportItems(const std::string& numbering, const std::vector<Item>& items) {
    std::string body;
    for (const Item& item : items) body += Paragraph("x", NumPr(item.num_id, item.ilvl));
    std::vector<ParagraphInfo> paragraphs = Import(Docx(body).Numbering(numbering)).Paragraphs();
    paragraphs.pop_back();  // the empty one that ends the story
    return paragraphs;
}

// The flags and the start number of each paragraph.
using Counts = std::vector<std::pair<int, int>>;

Counts CountItems(const std::string& numbering, const std::vector<Item>& items) {
    Counts counts;
    for (const ParagraphInfo& paragraph : ImportItems(numbering, items)) {
        counts.emplace_back(paragraph.para.list.flags, paragraph.para.list.start);
    }
    return counts;
}

// The prefix, '#' and the suffix; a string of the list stands in brackets.
std::string Affixes(const ParagraphInfo& paragraph) {
    // A zero character and an empty string add nothing, so a label without affixes reads "#".
    // "Chapter %1:" gives "[Chapter ]#:", because a single character is kept in the record itself
    // and longer text as a string; the brackets let a test tell the two apart.
    const auto affix = [](char16_t character, const std::string& string) {
        return (character ? ToUtf8({&character, 1}) : "") + (string.empty() ? "" : "[" + string + "]");
    };
    const ListFormatRecord& list = paragraph.para.list;
    return affix(list.prefix_char, paragraph.list_prefix) + "#" + affix(list.suffix_char, paragraph.list_suffix);
}

// These constants are built in the order they are written: kTwoLevels copies kDecimal and has to
// stay below it.
const std::string kDecimal = Level(0, "%1.");
const std::string kTwoLevels = kDecimal + Level(1, "%2)");
// Changes the start number alone and leaves the level's definition as it was, unlike an override
// that holds a Level.
const std::string kStartAtFive = Override(0, "<w:startOverride w:val='5'/>");

// One level for each translation. Letters and Roman numbers have kinds of their own (4 to 7);
// "ordinal" falls back to the decimal kind 3, and so does upperRoman once w:isLgl asks for plain
// figures.
TEST(NumberingImport, GivesTheHostKindLevelSeparatorAndIndents) {
    const auto paragraphs = ImportItems(
        List(Level(0, "%1.", "decimal", "<w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr>") +
             Level(1, "%2", "lowerLetter", "<w:suff w:val='space'/>") +
             Level(2, "%3", "upperLetter", "<w:suff w:val='what'/>") + Level(3, "%4", "upperRoman") +
             Level(4, "%5", "lowerRoman") + Level(5, "%6", "ordinal") + Level(6, "%7", "upperRoman", "<w:isLgl/>")),
        {0, 1, 2, 3, 4, 5, 6});
    std::vector<int> kinds;
    for (const ParagraphInfo& paragraph : paragraphs) kinds.push_back(static_cast<int>(paragraph.para.list.kind.Get()));
    // The assertion also fixes the number of paragraphs at seven, which the indexing below relies
    // on.
    ASSERT_THAT(kinds, ElementsAre(3, 4, 5, 6, 7, 3, 3));
    // w:ilvl counts from 0 and the host's level from 1, so ilvl 0 is level 1 here and ilvl 6 is
    // level 7 below.
    EXPECT_EQ(paragraphs[0].para.list.level, 1);
    // Without w:suff a tab (9) follows the number. "space" gives 32, and the unknown word "what"
    // gives 1.
    EXPECT_EQ(paragraphs[0].para.list.separator, 9);
    EXPECT_EQ(paragraphs[0].para.left_indent, 720);
    // A hanging indent moves the first line to the left of the others, hence the negative value.
    EXPECT_EQ(paragraphs[0].para.first_line_indent, -360);
    EXPECT_EQ(paragraphs[1].para.list.separator, 32);
    EXPECT_EQ(paragraphs[2].para.list.separator, 1);
    EXPECT_EQ(paragraphs[6].para.list.level, 7);
}

// Flags 6 (plain) and 10 (outline) let the host go on counting; 5 and 9 make it begin again at the
// start number. The start number is the one a run begins with, not the item's own: in "another
// list between" list 1 reads 1, 2, 3, and its last two items both carry 2, because the run after
// the other list begins there.
TEST(NumberingImport, CountsAndTellsTheHostWhereSequencesRestart) {
    struct Case {
        const char* name;
        std::string numbering;
        std::vector<Item> items;
        Counts expected;
    };
    // An item at a deeper level uses up a number of each skipped level above it: in "implied upper
    // level" the first item implies a 1 at level 0, so the next item there starts at 2. In "two
    // instances, one count" the override works at the first use of list 2 alone, so the labels run
    // 1, 5, 6, 7. In "borrowed levels, own count" definition 0 has no levels and takes those of
    // definition 2, which has the same w:tmpl; both lists start at 7, as the second does not go on
    // to 8.
    const Case cases[] = {
        {"plain", List(kDecimal), {0, 0, 0}, {{6, 1}, {6, 1}, {6, 1}}},
        {"start override", List(kDecimal, kStartAtFive), {0, 0, 0}, {{5, 5}, {6, 5}, {6, 5}}},
        {"outline", List(kDecimal + Level(1, "%1.%2.")), {0, 1, 1, 0, 1}, {{10, 1}, {10, 1}, {10, 1}, {10, 1}, {9, 1}}},
        {"plain items between outline items",
         List(kDecimal + Level(1, "%1.%2.")) + Abstract(1, Level(2, "(%3)", "lowerLetter")) + Num(2, 1) +
             Abstract(2, Level(2, "(%3)", "lowerLetter")) + Num(3, 2),
         {0, 1, {2, 2}, 0, 1, {2, 3}},
         {{10, 1}, {10, 1}, {6, 1}, {10, 1}, {9, 1}, {5, 1}}},
        {"another list between",
         List(kDecimal) + Abstract(1, kDecimal) + Num(2, 1),
         {0, {0, 2}, 0, 0},
         {{6, 1}, {5, 1}, {5, 2}, {6, 2}}},
        {"two instances, one count",
         List(kDecimal) + Num(2, 0, kStartAtFive),
         {0, {0, 2}, 0, {0, 2}},
         {{6, 1}, {5, 5}, {6, 5}, {6, 5}}},
        {"an override level goes on counting",
         List(kDecimal) + Num(2, 0, Override(0, Level(0, "%1)", "lowerLetter", Start("9")))),
         {0, {0, 2}},
         {{6, 1}, {6, 2}}},
        {"a start override below a new upper number",
         List(kDecimal + Level(1, "%2)", "decimal", Start("2"))) +
             Num(2, 0, Override(1, "<w:startOverride w:val='1'/>")),
         {0, 1, {0, 2}, {1, 2}},
         {{6, 1}, {6, 2}, {6, 1}, {5, 1}}},
        {"its start beats the start override",
         List(kDecimal, Override(0, "<w:startOverride w:val='5'/>" + Level(0, "%1.", "decimal", Start("9")))),
         {0},
         {{5, 9}}},
        {"an override without a definition",
         Num(1, 7, Override(0, Level(0, "%1.", "decimal", Start("4")))),
         {0, 0},
         {{6, 4}, {6, 4}}},
        {"implied upper level", List(kTwoLevels), {1, 0}, {{6, 1}, {6, 2}}},
        {"implied middle level", List(kTwoLevels + Level(2, "%3.")), {0, 2, 1}, {{6, 1}, {6, 1}, {6, 2}}},
        {"never restarts",
         List(kDecimal + Level(1, "%2)", "decimal", "<w:lvlRestart w:val='0'/>")),
         {0, 1, 0, 1},
         {{6, 1}, {6, 1}, {6, 1}, {6, 2}}},
        {"restarts after the first level only",
         List(kTwoLevels + Level(2, "%3.", "decimal", "<w:lvlRestart w:val='1'/>")),
         {0, 1, 2, 1, 2, 0, 1, 2},
         {{6, 1}, {6, 1}, {6, 1}, {6, 1}, {6, 2}, {6, 1}, {5, 1}, {5, 1}}},
        {"start below 1", List(Level(0, "%1.", "decimal", Start("-3"))), {0, 0}, {{6, 1}, {6, 1}}},
        {"largest start", List(Level(0, "%1.", "decimal", Start("2147483647"))), {0, 0}, {{6, 1}, {5, 1}}},
        {"largest Roman number", List(Level(0, "%1.", "upperRoman", Start("3999"))), {0, 0}, {{6, 3999}, {5, 1}}},
        {"largest id", Abstract(2147483647, kDecimal) + Num(1, 2147483647), {0, 0}, {{6, 1}, {6, 1}}},
        {"a level that names another level",
         List(Level(0, "%1.", "decimal", "<w:pPr>" + NumPr(9, 1000) + "</w:pPr>")),
         {0, 0},
         {{6, 1}, {6, 1}}},
        {"the first of two counts",
         List(Level(0, "%1.", "decimal", Start("3")) + kDecimal) + List(kDecimal, kStartAtFive),
         {0},
         {{6, 3}}},
        {"borrowed levels, own count",
         Abstract(0, "<w:tmpl w:val='0000ABCD'/>") + Abstract(1, kDecimal) +
             Abstract(2, "<w:tmpl w:val='0000ABCD'/>" + Level(0, "%1.", "decimal", Start("7"))) + Num(1, 0) + Num(2, 2),
         {0, {0, 2}},
         {{6, 7}, {5, 7}}},
    };
    // The whole vectors are compared, so a missing or extra paragraph fails too. A failing case
    // does not stop the ones after it, and its name tells which it was.
    for (const Case& test : cases) EXPECT_EQ(CountItems(test.numbering, test.items), test.expected) << test.name;
}

// Text before the number is the prefix and text behind it the suffix, spaces included. A percent
// sign without a digit behind it is plain text, as in "5% %1%". The "%2" of a text at level 0
// names a deeper level and leaves nothing behind.
TEST(NumberingImport, SplitsTheLevelTextIntoPrefixAndSuffix) {
    const std::pair<std::string, std::string> cases[] = {
        {"%1.", "#."},   {"(%1)", "(#)"},   {"Chapter %1:", "[Chapter ]#:"}, {"%1 - ", "#[ - ]"},
        {"%1%2.", "#."}, {"%1-x%1!", "#-"}, {"5% %1%", "[5% ]#%"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Affixes(ImportItems(List(Level(0, text)), {0})[0]), expected);
}

TEST(NumberingImport, AnOutlinePrefixHoldsWhatTheLevelAboveDoesNotShow) {
    // Looks at the last item alone; those before it are there to put a label at the level above.
    const auto affixes = [](const std::string& numbering, const std::vector<Item>& items) {
        return Affixes(ImportItems(numbering, items).back());
    };
    // The level above shows "1." and this one reads "1.1.", so nothing is left to write in front
    // of its own number.
    EXPECT_EQ(affixes(List(kDecimal + Level(1, "%1.%2.")), {0, 1}), "#.");

    const std::string articles = List(Level(0, "Art %1") + Level(1, "Art %1.%2"));
    // The label above is "Art 1" and this one "Art 1.1": the shared words drop out and the dot
    // remains.
    EXPECT_EQ(affixes(articles, {0, 1}), ".#");

    // The override's text counts, not the one of the definition. "1." is shown above, which leaves
    // "--" for the prefix.
    EXPECT_EQ(affixes(List(kDecimal + Level(1, "%1.%2"), Override(1, Level(1, "%1.--%2"))), {0, 1}), "[--]#");
}

// The host shows an outline level behind the label of the last paragraph of the level above. Where that is no number of
// the paragraph's own list, the paragraph is a plain item whose prefix holds the numbers that a reader sees above it.
TEST(NumberingImport, ALevelBelowNoNumberOfItsListWritesTheNumbersAboveIntoItsPrefix) {
    struct Case {
        const char* name;
        std::string numbering;
        std::vector<Item> items;
        std::string affixes;  // of the last paragraph
        int flags;
        int start;
    };
    // The starts 3, 1 and 3 tell the levels apart in a prefix: a lone item at level 2 gets "3.1."
    // in front and starts at 3 itself. The middle level has no w:start and begins at 1.
    const std::string from_three =
        Level(0, "%1", "decimal", Start("3")) + Level(1, "%1.%2") + Level(2, "%1.%2.%3", "decimal", Start("3"));
    const std::string from_five = Level(0, "%1", "decimal", Start("5")) + Level(1, "%1.%2");
    // Starts at 4 because "IV" and "4" differ plainly, which shows whether w:isLgl on the level
    // below has turned the Roman number into figures.
    const std::string roman_above = Level(0, "%1)", "upperRoman", Start("4"));
    // Flags 6 go with a written prefix, 10 with an outline level that leans on the label above.
    // Letters repeat after z: 28 is "bb", and 6630 is 26 times 255, so its label is 255 times "z"
    // and still fits. 6631 would need 256 letters; there the item stays an outline level without a
    // prefix. In "its own list above, then another" list 1 has counted 5 and 6 before list 2 comes
    // between, so the prefix is "6.", not the start number.
    const Case cases[] = {
        {"level above never used", List(from_three), {1}, "[3.]#", 6, 1},
        {"and counted on", List(from_three), {1, 1}, "[3.]#", 6, 1},
        {"two levels above never used", List(from_three), {2}, "[3.1.]#", 6, 3},
        {"its own level above", List(from_three), {0, 1}, ".#", 10, 1},
        {"Roman above", List(roman_above + Level(1, "%1.%2")), {1}, "[IV.]#", 6, 1},
        {"legal numbers", List(roman_above + Level(1, "%1.%2", "decimal", "<w:isLgl/>")), {1}, "[4.]#", 6, 1},
        {"letters beyond z", List(Level(0, "%1", "lowerLetter", Start("28")) + Level(1, "%1.%2")), {1}, "[bb.]#", 6, 1},
        {"words around", List(Level(0, "Art %1") + Level(1, "Art %1.%2")), {1}, "[Art 1.]#", 6, 1},
        {"another list above", List(kDecimal) + Abstract(1, from_five) + Num(2, 1), {0, {1, 2}}, "[5.]#", 6, 1},
        {"its own list above, then another",
         List(from_five) + Abstract(1, kDecimal) + Num(2, 1),
         {0, 0, {0, 2}, 1},
         "[6.]#",
         6,
         1},
        {"a plain item of its list above",
         List(kDecimal, Override(1, Level(1, "%1.--%2"))),
         {0, 0, 1},
         "[2.--]#",
         6,
         1},
        {"as long as a label may be",
         List(Level(0, "%1", "lowerLetter", Start("6630")) + Level(1, "%1.%2")),
         {1},
         "[" + std::string(255, 'z') + ".]#",
         6,
         1},
        {"longer", List(Level(0, "%1", "lowerLetter", Start("6631")) + Level(1, "%1.%2")), {1}, "#", 10, 1},
        {"a character alone", List(Level(0, "%1") + Level(1, "%1%2")), {1}, "1#", 6, 1},
    };
    for (const Case& test : cases) {
        // The earlier items only set up the counts; the expectations are about the last one.
        const ParagraphInfo last = ImportItems(test.numbering, test.items).back();
        EXPECT_EQ(Affixes(last), test.affixes) << test.name;
        EXPECT_EQ(last.para.list.flags, test.flags) << test.name;
        EXPECT_EQ(last.para.list.start, test.start) << test.name;
        // The kind describes the level's own number, so it stays decimal even where the prefix
        // holds Roman numbers or letters.
        EXPECT_EQ(last.para.list.kind, HostListKind::decimal) << test.name;
    }
}

// Each level repeats the words of the first: the host's labels of the deeper levels grow past the length of a level's
// text, and every level still reads as an outline of the one above.
TEST(NumberingImport, AnOutlineKeepsItsLevelsWhereItsLabelsGrowPastALevelsText) {
    // Long enough that the words together with the numbers of six levels pass 255 characters.
    const std::string words(250, 'W');
    std::string levels;
    std::string numbers;
    for (int ilvl = 0; ilvl < 6; ++ilvl) {
        // The placeholders count from 1 while ilvl counts from 0. At ilvl 2 numbers has grown to
        // "%1.%2.%3", so each level's text is that of the level above plus one more number.
        numbers += (ilvl == 0 ? "%" : ".%") + std::to_string(ilvl + 1);
        levels += Level(ilvl, words + numbers);
    }
    std::vector<std::string> affixes;
    for (const ParagraphInfo& paragraph : ImportItems(List(levels), {0, 1, 2, 3, 4, 5})) {
        affixes.push_back(Affixes(paragraph));
        // The string was pushed just before, so the size in the message is the item's position,
        // counted from 1.
        EXPECT_NE(paragraph.para.list.flags & ListFormatRecord::kOutline, 0) << affixes.size();
    }
    // The words stand in the prefix of the first level only. Each deeper level adds a dot to the
    // label above and nothing else.
    EXPECT_THAT(affixes, ElementsAre("[" + words + "]#", ".#", ".#", ".#", ".#", ".#"));
}

// A list format names its strings with 16 bits, in the list of its block. The import keeps more strings than that, so
// every level keeps the numbers that a reader sees above it, however many the document shows.
TEST(NumberingImport, ALevelKeepsTheNumbersAboveItBeyondWhatSixteenBitsName) {
    // The host shows no number above 65535, so two lists give twice as many prefixes.
    constexpr int kMoreThanTheStrings = 33000;
    std::vector<Item> items;
    // Each round adds levels 1 and 2 of list 1, then the same of list 2. No item stands at level
    // 0, so level 1 never restarts and rises by one each round, which gives every level 2 item a
    // prefix of its own: 66000 in all, where 16 bits tell 65536 values apart.
    for (int pair = 0; pair < kMoreThanTheStrings; ++pair) items.insert(items.end(), {1, 2, {1, 2}, {2, 2}});
    const auto paragraphs =
        ImportItems(List(kDecimal + Level(1, "%1.%2") + Level(2, "%1.%2.%3")) +
                        Abstract(1, kDecimal + Level(1, "%1-%2") + Level(2, "%1-%2-%3")) + Num(2, 1),
                    items);
    // Index 1 is the level 2 item of list 1 in the first round and index 3 that of list 2. Their
    // separators differ, so the two lists cannot share a prefix.
    EXPECT_EQ(Affixes(paragraphs.at(1)), "[1.1.]#");
    EXPECT_EQ(Affixes(paragraphs.at(3)), "[1-1-]#");
    EXPECT_EQ(Affixes(paragraphs.back()), "[1-" + std::to_string(kMoreThanTheStrings) + "-]#");
    // Without the outline flag the numbers above have to come from the item's own prefix, not from
    // the label of another paragraph.
    EXPECT_EQ(paragraphs.at(1).para.list.flags & ListFormatRecord::kOutline, 0);
    EXPECT_EQ(paragraphs.back().para.list.flags & ListFormatRecord::kOutline, 0);
}

// Lists of their own words, more than 16 bits can name: each block names those of its own paragraphs, as far as it has
// room. Where one block has none left, a paragraph shows its number without the text that did not fit.
TEST(NumberingImport, EveryListKeepsItsOwnWordsWhereItsBlockHasRoomForThem) {
    // List ids run from 1 to count while the words count from 0: list 1 reads "P0-1-S0". No two
    // lists have a string in common, so none can be shared.
    const auto lists = [](int count) {
        std::string numbering;
        for (int id = 0; id < count; ++id) {
            const std::string words = std::to_string(id);
            numbering += Abstract(id, Level(0, "P" + words + "-%1-S" + words)) + Num(id + 1, id);
        }
        return numbering;
    };
    // Searches from the end, because paragraphs that are no list items may follow the last one.
    // Gives an empty string where there is no list item at all.
    const auto last_item = [](const HostView& host) {
        const std::vector<ParagraphInfo> paragraphs = host.Paragraphs();
        const auto last = std::find_if(paragraphs.rbegin(), paragraphs.rend(),
                                       [](const ParagraphInfo& paragraph) { return paragraph.para.list.IsList(); });
        return last == paragraphs.rend() ? std::string() : Affixes(*last);
    };

    // A prefix and a suffix each: one string more than 16 bits name.
    constexpr int kInOneBlock = 0x8000;
    // One list more than fills a block, so the strings of this document fit only if they are
    // spread over several blocks.
    constexpr int kLists = kInOneBlock + 1;
    std::string body;
    for (int num_id = 1; num_id <= kLists; ++num_id) body += Paragraph("x", NumPr(num_id, 0));
    // TryImport hands back a result code, so a document that does not open fails at the assertion
    // instead of in the reading of it.
    const ImportResult many = TryImport(Docx(body).Numbering(lists(kLists)).Build());
    ASSERT_EQ(many.code, 0);
    // The last list has id 32769 and so the words of 32768. It keeps both its strings.
    EXPECT_EQ(last_item(HostView(many.document)), "[P32768-]#[-S32768]");

    // Empty paragraphs in one cell, which no block divides.
    std::string cell;
    // One cell holds all the paragraphs, so their 65536 strings have to share one block.
    for (int num_id = 1; num_id <= kInOneBlock; ++num_id) cell += "<w:p><w:pPr>" + NumPr(num_id, 0) + "</w:pPr></w:p>";
    const ImportResult full = TryImport(Docx("<w:tbl><w:tblGrid><w:gridCol w:w='5000'/></w:tblGrid><w:tr><w:tc>" +
                                             cell + "</w:tc></w:tr></w:tbl><w:p/>")
                                            .Numbering(lists(kInOneBlock))
                                            .Build());
    ASSERT_EQ(full.code, 0);
    // Strings are named from 1, so 65535 names are there. The 32767 lists before this one take
    // 65534, its prefix takes the last, and its suffix is left out.
    EXPECT_EQ(last_item(HostView(full.document)), "[P32767-]#");
}

// A list format names its strings with 16 bits, so the items of a level keep one copy of its prefix and suffix: a
// document of more items than that opens.
TEST(NumberingImport, ItemsOfALevelShareTheStringsOfItsPrefixAndSuffix) {
    constexpr int kItems = 32768;  // their prefixes and suffixes would need one more string than 16 bits can name
    // The second argument becomes an Item, so this is 32768 times level 0 of list 1, not a list of
    // two items.
    const auto paragraphs = ImportItems(List(Level(0, "Art %1 -")), std::vector<Item>(kItems, 0));
    ASSERT_EQ(paragraphs.size(), static_cast<std::size_t>(kItems));
    EXPECT_EQ(Affixes(paragraphs.front()), "[Art ]#[ -]");
    EXPECT_EQ(Affixes(paragraphs.back()), "[Art ]#[ -]");
}

// A bullet ends up as one character code of the host's symbol font, whichever font the source
// takes it from.
TEST(NumberingImport, TranslatesBulletsIntoTheSymbolFont) {
    struct Case {
        std::string text;
        std::string face;
        int expected;
    };
    // A private-use character keeps its low byte: U+F0A7 gives 0xA7. The font name is compared
    // without regard to case. The same character can depend on its font: U+2666 gives 168 from
    // Arial but 183, the round bullet's code, from Wingdings, which the font table below declares
    // with charset 02. "a" keeps its code 97 in Symbol and becomes 183 in Arial.
    const Case cases[] = {
        {"\uF0A7", "Symbol", 0xA7},   {"\u2022", "Arial", 183}, {"\u2022", "SYMBOL", 183}, {"a", "Symbol", 97},
        {"\u2666", "Wingdings", 183}, {"a", "Arial", 183},      {"o", "Courier New", 111}, {"\u2013", "Arial", 45},
        {"\u2666", "Arial", 168},     {"\u21D2", "Arial", 222}, {"\u03A9", "Arial", 87},   {"\u03C9", "Arial", 119},
        {"\u2122", "Arial", 212},     {"\u2026", "Arial", 188}, {"\u25CA", "Arial", 224},  {"?", "Arial", 63},
    };
    for (const auto& [text, face, expected] : cases) {
        // Sets both fonts, since w:ascii covers the plain letters and w:hAnsi characters such as
        // U+2022; with one alone some cases would not get the face they name.
        const std::string fonts = "<w:rPr><w:rFonts w:ascii='" + face + "' w:hAnsi='" + face + "'/></w:rPr>";
        const HostView host = Import(Docx(Paragraph("x", NumPr(1, 0)))
                                         .FontTable("<w:font w:name='Wingdings'><w:charset w:val='02'/></w:font>")
                                         .Numbering(List(Level(0, text, "bullet", fonts))));
        const ListFormatRecord list = host.ParagraphWith("x").para.list;
        EXPECT_EQ(list.kind, HostListKind::bullet);
        EXPECT_EQ(list.bullet_char, expected) << text << " in " << face;
        // The level gives no size of its own, and -1 says so.
        EXPECT_EQ(list.bullet_size, -1);
        // The bullet's font must stay with the bullet and not reach the text of the paragraph.
        EXPECT_EQ(host.RunWith("x").font.Face(), u"Times New Roman");
    }

    // A decimal level whose text is a single character without a placeholder is a bullet too, in
    // spite of its number format.
    const auto hyphen =
        ImportItems(List(Level(0, "-", "decimal", "<w:rPr><w:sz w:val='16'/></w:rPr>")), {0})[0].para.list;
    EXPECT_EQ(hyphen.kind, HostListKind::bullet);
    // w:sz counts half points: 16 is 8 points, or 160 twentieths of a point.
    EXPECT_EQ(hyphen.bullet_size, 160);
}

TEST(NumberingImport, ALabelWithoutANumberBecomesText) {
    // The line feed inside "No&#10;te:" has to vanish from the text, and the bold type belongs to
    // the label alone.
    const std::string levels = Level(0, "No&#10;te:", "none", "<w:rPr><w:b/></w:rPr>") + Level(1, "%2.");
    const HostView host =
        Import(Docx(Paragraph("x", NumPr(1, 0)) + Paragraph("y", NumPr(1, 1))).Numbering(List(levels)));
    // The label turns into real text with a tab behind it, while the numbered "y" stays a list
    // item and its "1." is no part of the text.
    EXPECT_EQ(host.Text(), "Note:\tx\ny\n");
    EXPECT_EQ(host.ParagraphWith("x").para.list.kind, HostListKind::none);
    EXPECT_EQ(host.RunWith("Note:").font.weight, 700);
    EXPECT_EQ(host.RunWith("x").font.weight, 400);

    // A numbered level whose text holds no number shows that text, unless it is one character: a bullet.
    const std::vector<std::pair<std::string, std::string>> fixed = {
        {"179.", "179.\tx"}, {" IV ", " IV \tx"}, {"\u2013 ", "x"}, {"\U0001F449", "x"}};
    // Spaces survive in text, as in " IV ", but a dash followed by a space still counts as one
    // character. So does U+1F449, which takes two UTF-16 units.
    for (const auto& [text, expected] : fixed) {
        const HostView numbered = Import(Docx(Paragraph("x", NumPr(1, 0))).Numbering(List(Level(0, text))));
        EXPECT_EQ(numbered.Text(), expected + "\n") << text;
        // An expected text of "x" alone marks the bullet cases: the label is in the list record
        // and not in the text.
        EXPECT_EQ(numbered.ParagraphWith("x").para.list.IsList(), expected == "x") << text;
    }
}

TEST(NumberingImport, WhatNamesNoLevelIsNoListItem) {
    std::vector<std::string> texts;
    // Level 3 is in range but not defined in list 1, and its item still gets a tab in front. 9 and
    // -1 lie outside the levels 0 to 8. List 0 stands for no list, list 2 names abstract
    // definition 5, which is not there, and list 3 has no definition.
    for (const auto& paragraph : ImportItems(List(kDecimal) + Num(2, 5), {3, 9, -1, {0, 0}, {0, 2}, {0, 3}})) {
        EXPECT_FALSE(paragraph.para.list.IsList());
        texts.push_back(paragraph.text);
    }
    EXPECT_THAT(texts, ElementsAre("\tx", "x", "x", "x", "x", "x"));
}

TEST(NumberingImport, StylesAndHeadersCountOnTheirOwn) {
    // The paragraph names only its style; the list comes from the style's own numbering
    // properties.
    const std::string item = Paragraph("x", "<w:pStyle w:val='Step'/>");
    const HostView host =
        Import(Docx(item + item + "<w:sectPr><w:headerReference w:type='default' r:id='h'/></w:sectPr>")
                   .Header("h", item)
                   .Numbering(List(Level(0, "Step %1", "decimal", Start("3") + "<w:pPr><w:ind w:left='500'/></w:pPr>")))
                   .Styles("<w:style w:styleId='Step'><w:name w:val='Step'/><w:pPr>" + NumPr(1, 0) +
                           "<w:ind w:left='100'/></w:pPr></w:style>"));
    const HostParaFormat& style = host.Style("Step").paragraph;
    EXPECT_EQ(style.list.flags, 6);
    // The style has an indent of 100 and the level one of 500; the level's is the one that counts.
    EXPECT_EQ(style.left_indent, 500);
    // Strings are named from 1, and the style and both body items share the single "Step ".
    EXPECT_EQ(style.list.prefix_string, 1);
    EXPECT_THAT(host.Info().strings, ElementsAre(u"Step "));
    EXPECT_FALSE(host.Style("Normal").paragraph.list.IsList());

    // The body counts two items, so a header that went on from there would not start at 3 again.
    for (const ParagraphInfo& first :
         {host.Paragraphs()[0], host.Story(HeaderFooterKind::defaultHeader).Paragraphs()[0]}) {
        EXPECT_EQ(first.para.list.flags, 6);
        EXPECT_EQ(first.para.list.start, 3);
    }
}

TEST(NumberingRoundTrip, AListKeepsItsNumbersAndAHeadingItsStyle) {
    const std::string item = Paragraph("x", NumPr(1, 0));
    const Docx docx =
        Docx(Paragraph("Head", "<w:pStyle w:val='Heading1'/>") + item + Paragraph("x", NumPr(1, 1)) + item)
            .Numbering(List(kTwoLevels, kStartAtFive))
            .Styles("<w:style w:styleId='Heading1'><w:name w:val='heading 1'/><w:rPr><w:b/></w:rPr></w:style>");
    // Imports, exports and imports once more; what follows is read from the second import.
    const ImportResult again = TryImport(ExportBytes(ImportBytes(docx)));
    ASSERT_EQ(again.code, 0);

    const HostView host(again.document);
    const std::vector<ParagraphInfo> paragraphs = host.Paragraphs();
    // The paragraph's style number counts from 1, the list of names from 0.
    EXPECT_EQ(host.StyleNames().at(paragraphs.at(0).extension.style - 1), "heading 1");
    EXPECT_EQ(host.RunWith("Head").font.weight, 700);
    EXPECT_EQ(paragraphs.at(1).para.list.start, 5);
    EXPECT_EQ(Affixes(paragraphs.at(2)), "#)");
    // Flags 6 with start 5 mean that the item goes on from the first one and reads 6, although an
    // item of a deeper level lies between.
    EXPECT_EQ(paragraphs.at(3).para.list.flags, 6);
    EXPECT_EQ(paragraphs.at(3).para.list.start, 5);
}

// Where no paragraph of its list stands at the levels above, a reader of the source sees the numbers that they imply in
// front of the level's own. The written lists show them alike, on the first trip and on the second.
TEST(NumberingRoundTrip, ALevelShowsTheNumbersThatTheLevelsAboveItImply) {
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
    // The pairs hold the list first and then the level, the reverse of Item.
    const auto items = [](const std::vector<std::pair<int, int>>& lists_and_levels) {
        std::string body;
        for (const auto& [num_id, ilvl] : lists_and_levels) {
            body += Paragraph("x", "<w:numPr><w:ilvl w:val='" + std::to_string(ilvl) + "'/><w:numId w:val='" +
                                       std::to_string(num_id) + "'/></w:numPr>");
        }
        return body;
    };
    // Level 0 starts at 3 and level 2 at 3, so an implied number cannot be mistaken for a default
    // of 1.
    const std::string from_three = list(0, level(0, "3", "%1") + level(1, "1", "%1.%2") + level(2, "3", "%1.%2.%3"));
    const std::string another = list(1, level(0, "1", "%1.") + level(1, "1", "%2)"));
    struct Case {
        const char* name;
        std::string numbering;
        std::vector<std::pair<int, int>> items;
        std::vector<std::string> labels;
    };
    // In "a level above that comes later" the first item, "3.1.3", uses up the 3 of level 0, so
    // the item that follows there reads 4 and its first sub-item 4.1.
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
        // Compares a further trip with the first; the empty string is the result expected where
        // nothing has changed.
        EXPECT_EQ(SecondTripChange(docx), "") << test.name;
    }
}

// A level's own text says which numbers of the levels above it shows, in which figures and with what between them,
// whether the level shows a number of its own or not. The written lists read as the source does, on every trip.
TEST(NumberingRoundTrip, ALevelShowsTheNumbersAboveItAsItsOwnTextSays) {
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
    // An empty ilvl leaves out w:ilvl, which puts the style at level 0 of the list.
    const auto heading_style = [](int number, const std::string& ilvl) {
        const std::string name = std::to_string(number);
        return "<w:style w:type='paragraph' w:styleId='Heading" + name + "'><w:name w:val='heading " + name +
               "'/><w:pPr><w:numPr>" + ilvl + "<w:numId w:val='1'/></w:numPr></w:pPr></w:style>";
    };
    const auto heading_level = [](int number) { return "<w:pStyle w:val='Heading" + std::to_string(number) + "'/>"; };
    const std::string flush = "<w:pPr><w:ind w:left='0' w:firstLine='0'/></w:pPr>";
    // w:isLgl turns the Roman number above and the level's own decimalZero into plain figures:
    // "Section 1.1" instead of "Section I.01". Each level names its heading style, and each style
    // names the list.
    const std::string legal_outline = list(
        level(0, "Article %1.", "upperRoman", heading_level(1) + flush) +
        level(1, "Section %1.%2", "decimalZero", heading_level(2) + legal + flush) +
        level(2, "(%3)", "lowerLetter", heading_level(3) + "<w:pPr><w:ind w:left='720' w:hanging='432'/></w:pPr>"));
    // The empty paragraph has no number and must not disturb the count: "Article II." follows it,
    // and the levels below begin again.
    const std::string headings = heading(1, "One") + heading(2, "Two") + heading(3, "Three") + Paragraph("") +
                                 heading(1, "Four") + heading(2, "Five") + heading(3, "Six");
    struct Case {
        const char* name;
        Docx docx;
        std::vector<std::string> readings;
    };
    // A level that shows no number of its own still counts. Below "Article" the next level reads
    // "1.1", and under "Section" it reads "1.1.1". In "only the numbers above" both items at level
    // 1 read "1.", yet the second has counted to 2, which shows in "1.2.1" below it. Separators
    // come from the level's own text, so "1-1" is followed by "1.1.1".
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
        {"an outline level below a plain one",
         Docx(item(0, "a") + item(1, "b") + item(1, "c") + item(2, "d"))
             .Numbering(list(level(0, "%1.") + level(1, "%2") + level(2, "%2.%3"))),
         {"1.\ta", "1\tb", "2\tc", "2.1\td"}},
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
        // Each reading is the label, a tab and the text, or the bare text where a paragraph has no
        // label.
        std::vector<std::string> readings = Readings(RoundTrip(test.docx));
        readings.pop_back();  // the paragraph that ends the story
        EXPECT_EQ(readings, test.readings) << test.name;
        EXPECT_EQ(SecondTripChange(test.docx), "") << test.name;
    }
}

}  // namespace
}  // namespace qn::test
