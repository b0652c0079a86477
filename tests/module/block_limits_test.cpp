#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/docx.h"
#include "support/written_package.h"

// A paragraph that one host block cannot hold, by its characters or by its runs, goes on in the next block and comes
// back as two paragraphs. The second trip writes what the first wrote.

namespace qn {
namespace {

using test::Docx;
using test::ExportBytes;
using test::ImportBytes;
using test::Markup;
using test::TextRun;
using test::TryImport;
using test::WrittenPackage;
using testing::ElementsAre;

constexpr std::size_t kLongParagraph = 65600;
constexpr std::size_t kPartThatABlockKeeps = 60000;

// Characters whose order shows.
std::string Letters(std::size_t count) {
    std::string text(count, ' ');
    for (std::size_t i = 0; i < count; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

// A bookmark named "m<number>" with nothing inside.
std::string Bookmark(std::size_t number) {
    const std::string id = std::to_string(number);
    return "<w:bookmarkStart w:id='" + id + "' w:name='m" + id + "'/><w:bookmarkEnd w:id='" + id + "'/>";
}

// The first trip's package, after checking that a second trip writes the same bytes.
Bytes SettledPackage(const Docx& docx) {
    const Bytes first = ExportBytes(ImportBytes(docx));
    const test::ImportResult again = TryImport(first);
    EXPECT_EQ(again.code, QN_OK);
    EXPECT_TRUE(again.code == QN_OK && ExportBytes(again.document) == first) << "the second trip changed the package";
    return first;
}

std::vector<std::size_t> LengthsOf(const std::vector<std::string>& paragraphs) {
    std::vector<std::size_t> lengths;
    for (const std::string& paragraph : paragraphs) lengths.push_back(paragraph.size());
    return lengths;
}

// Compared without printing them.
bool HoldInOrder(const std::vector<std::string>& paragraphs, const std::string& text) {
    std::string joined;
    for (const std::string& paragraph : paragraphs) joined += paragraph;
    return joined == text;
}

// The paragraphs of a text box, else of the body.
std::vector<std::string> ParagraphsOf(const WrittenPackage& package) {
    const Markup box = package.Body().First("w:txbxContent");
    return (box.empty() ? package.Body() : box).Paragraphs();
}

std::string TextBox(const std::string& content) {
    return "<w:p><w:r><w:pict><v:rect id='t' style='position:absolute;width:100pt;height:50pt'><v:textbox>"
           "<w:txbxContent>" +
           content + "</w:txbxContent></v:textbox></v:rect></w:pict></w:r></w:p>";
}

std::string InCell(const std::string& content) {
    return "<w:tbl><w:tblGrid><w:gridCol w:w='5000'/></w:tblGrid><w:tr><w:tc>" + content +
           "</w:tc></w:tr></w:tbl><w:p/>";
}

struct Placement {
    const char* name;
    std::string (*place)(const std::string& paragraph);
    std::size_t empty_paragraphs_after = 0;  // the last of a story is the host's terminator
};

TEST(LongParagraph, BecomesTwoOnTheFirstTripAndStaysTwo) {
    const std::string text = Letters(kLongParagraph);
    const std::string paragraph = "<w:p>" + TextRun(text) + "</w:p>";
    const Placement placements[] = {
        {"body", [](const std::string& p) { return p; }, 1},
        {"text box", [](const std::string& p) { return TextBox(p); }},
        {"table cell", [](const std::string& p) { return InCell(p); }, 1},
    };
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        const WrittenPackage package(SettledPackage(Docx(placement.place(paragraph))));
        const std::vector<std::string> paragraphs = ParagraphsOf(package);
        std::vector<std::size_t> lengths{kPartThatABlockKeeps, kLongParagraph - kPartThatABlockKeeps};
        lengths.resize(lengths.size() + placement.empty_paragraphs_after);
        EXPECT_EQ(LengthsOf(paragraphs), lengths);
        EXPECT_TRUE(HoldInOrder(paragraphs, text));
    }
}

TEST(LongParagraph, OfAsManyCharactersAsABlockKeepsStaysWhole) {
    const std::string text = Letters(kPartThatABlockKeeps);
    const WrittenPackage package(SettledPackage(Docx("<w:p>" + TextRun(text) + "</w:p>" + test::Paragraph("after"))));
    EXPECT_THAT(LengthsOf(package.Body().Paragraphs()), ElementsAre(kPartThatABlockKeeps, 5U, 0U));
    EXPECT_TRUE(HoldInOrder(package.Body().Paragraphs(), text + "after"));
}

TEST(LongParagraph, KeepsTheFormatOfTheRunThatTheCutDivides) {
    // Runs of seven characters, every other one bold; the cut falls inside a bold one.
    constexpr std::size_t kRun = 7;
    const std::string text = Letters(kLongParagraph);
    std::string runs;
    for (std::size_t first = 0; first < text.size(); first += kRun) {
        runs += TextRun(text.substr(first, kRun), first / kRun % 2 != 0 ? "<w:b/>" : "");
    }
    const WrittenPackage package(SettledPackage(Docx("<w:p>" + runs + "</w:p>")));
    const std::vector<Markup> paragraphs = package.Body().All("w:p");
    ASSERT_EQ(paragraphs.size(), 3U);
    EXPECT_TRUE(paragraphs[0].Text() + paragraphs[1].Text() == text);
    const std::vector<Markup> before = paragraphs[0].All("w:r");
    const std::vector<Markup> after = paragraphs[1].All("w:r");
    EXPECT_EQ(before.back().First("w:b").Attr("w:val"), "");
    EXPECT_EQ(after.front().First("w:b").Attr("w:val"), "");
    EXPECT_EQ(after.front().Text(), text.substr(kPartThatABlockKeeps, kRun - kPartThatABlockKeeps % kRun));
}

// The part that goes on in the next block is no list item of its own: the items after it keep their numbers, and its
// lines go on where those of the item do.
TEST(LongParagraph, OfAListGoesOnAsPartOfItsItem) {
    const std::string item = "<w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr>";
    const std::string text = Letters(kLongParagraph);
    const Docx docx = Docx(test::Paragraph("one", item) + "<w:p><w:pPr>" + item + "</w:pPr>" + TextRun(text) +
                           "</w:p>" + test::Paragraph("three", item))
                          .Numbering(
                              "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:numFmt w:val='decimal'/>"
                              "<w:lvlText w:val='%1.'/><w:pPr><w:ind w:left='720' w:hanging='360'/></w:pPr></w:lvl>"
                              "</w:abstractNum><w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>");
    const WrittenPackage package(SettledPackage(docx));
    const std::vector<Markup> paragraphs = package.Body().All("w:p");
    ASSERT_EQ(paragraphs.size(), 5U);
    EXPECT_TRUE(paragraphs[1].Text() + paragraphs[2].Text() == text);
    std::vector<bool> numbered;
    for (const Markup& paragraph : paragraphs) numbered.push_back(!paragraph.First("w:numPr").empty());
    EXPECT_THAT(numbered, ElementsAre(true, true, false, true, false));
    EXPECT_EQ(package.Body().Values("w:numId").size(), 3U);
    EXPECT_THAT(package.Xml("word/numbering.xml").Values("w:start"), ElementsAre("1"));
    const Markup continued = paragraphs[2].First("w:ind");
    EXPECT_EQ(continued.Attr("w:left"), "720");
    EXPECT_EQ(continued.Attr("w:hanging"), "");
}

// A block counts 65535 runs. Each bookmark is an empty run of its own before its character.
TEST(ParagraphOfManyRuns, GoesOnInTheNextBlockWithEveryBookmarkAndCharacter) {
    constexpr std::size_t kBookmarks = 32768;
    constexpr std::size_t kCharactersWithTheirMarks = 32767;
    const std::string text = Letters(kBookmarks);
    std::string content;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kBookmarks; ++i) {
        names.push_back("m" + std::to_string(i));
        content += Bookmark(i) + TextRun(text.substr(i, 1));
    }
    const WrittenPackage package(SettledPackage(Docx("<w:p>" + content + "</w:p>")));
    EXPECT_EQ(package.Body().Values("w:bookmarkStart", "w:name"), names);
    const std::vector<std::string> paragraphs = package.Body().Paragraphs();
    EXPECT_THAT(LengthsOf(paragraphs), ElementsAre(kCharactersWithTheirMarks, 1U, 0U));
    EXPECT_TRUE(HoldInOrder(paragraphs, text));
}

// Formatting runs count as much as bookmarks do: characters of alternating weight, a bookmark after every other one.
TEST(ParagraphOfManyRuns, CountsFormattingRunsInATableCellToo) {
    constexpr std::size_t kCharacters = 44000;
    constexpr std::size_t kCharactersOfABlock = 0xFFFF / 3 * 2;  // a pair of characters has three runs
    const std::string text = Letters(kCharacters);
    std::string content;
    for (std::size_t i = 0; i < kCharacters; ++i) {
        if (i % 2 == 0) content += Bookmark(i);
        content += TextRun(text.substr(i, 1), i % 2 != 0 ? "<w:b/>" : "");
    }
    const WrittenPackage package(SettledPackage(Docx(InCell("<w:p>" + content + "</w:p>"))));
    EXPECT_EQ(package.Body().Values("w:bookmarkStart", "w:name").size(), kCharacters / 2);
    const std::vector<std::string> paragraphs = package.Body().Paragraphs();
    EXPECT_THAT(LengthsOf(paragraphs), ElementsAre(kCharactersOfABlock, kCharacters - kCharactersOfABlock, 0U));
    EXPECT_TRUE(HoldInOrder(paragraphs, text));
}

}  // namespace
}  // namespace qn
