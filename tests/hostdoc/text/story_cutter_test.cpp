/*
 * Checks where a long story is divided into blocks and what each block then holds. A test fills
 * the fixture's buffer with text, fields, rows, anchors or section breaks at known positions,
 * writes it and compares the lengths and contents of the blocks with expected numbers. Positions
 * count from 1 and start anew in each block. A length leaves out the block's terminator but counts
 * a paragraph end that a cut inside a paragraph adds. The HeaderCutting tests write one block
 * instead, which drops what does not fit.
 */
#include "hostdoc/text/story_cutter.h"

#include <span>

#include "story_fixture.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Field;
using StoryCutting = StoryFixture;
using HeaderCutting = StoryFixture;

// "section:first-last" for each range, and '|' after each block.
std::string RangesOf(const HostView& view) {
    std::string text;
    for (const HostTextBlock& block : view.Document().blocks) {
        for (const SectionRange& range : block.section_ranges) {
            text += std::to_string(range.section) + ':' + std::to_string(range.first) + '-' +
                    std::to_string(range.last) + ' ';
        }
        // The blank after the block's last range becomes the bar, so every block must have at
        // least one range. Otherwise this would overwrite the bar of the block before, or touch an
        // empty string.
        text.back() = '|';
    }
    return text;
}

TEST_F(StoryCutting, ChoosesCutsByParagraphsFieldsAndRows) {
    enum What { text, field, row };
    struct Case {
        // Each end is a position in the whole story, while `lengths` counts within each block:
        // ends 100 and 20000 that are cut at 100 give 100 and 19900.
        std::vector<std::pair<What, int>> paragraph_ends;
        std::vector<int> lengths;
    };
    // A block holds 65534 characters besides its terminator. A single paragraph of 65535 is cut
    // after 60000 characters and gets an added paragraph end, hence 60001 and 5535, one more in
    // total than the story had. Cuts at existing paragraph ends add nothing, so those lengths sum
    // up to the last end.
    const Case cases[] = {
        {{{text, 100}, {text, 19999}}, {19999}},
        {{{text, 100}, {text, 20000}}, {100, 19900}},
        {{{text, 60000}, {text, 60010}}, {60000, 10}},
        {{{text, 65534}}, {65534}},
        {{{text, 60001}, {text, 60011}}, {60001, 10}},
        {{{text, 65535}}, {60001, 5535}},
        {{{text, 130000}, {text, 130010}}, {60001, 60001, 10010}},
        // A paragraph end inside a field is the last resort.
        {{{text, 100}, {field, 19000}, {text, 21000}, {text, 30000}}, {100, 20900, 9000}},
        {{{field, 19000}, {field, 50000}, {text, 61000}, {text, 62000}}, {50000, 12000}},
        {{{field, 100}, {text, 65534}}, {65534}},
        {{{field, 100}, {text, 65535}}, {100, 65435}},
        {{{field, 100}, {field, 25000}, {row, 26000}, {text, 27000}}, {25000, 2000}},
        // Tables are cut between rows.
        {{{text, 4999}, {row, 8000}, {row, 14000}, {row, 19000}, {row, 26000}}, {19000, 7000}},
        {{{text, 4999}, {row, 30000}, {text, 30010}}, {4999, 25001, 10}},
        {{{text, 12000}, {row, 13000}, {row, 25000}}, {12000, 13000}},
        {{{row, 65534}, {text, 65540}}, {65534, 6}},
        {{{row, 65534}}, {65534}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        // The ends are reached by filling up from the buffer's current length, which works for the
        // next case only because writing leaves the buffer empty.
        for (const auto& [what, end] : test.paragraph_ends) {
            if (what == text) AddLineUpTo(end);
            // The paragraph end belongs to the field's run, so a cut there counts as one inside
            // the field when more of the same id follows.
            if (what == field) AddField(1, Line(end - buffer.Length()));
            if (what == row) AddRowUpTo(end);
        }
        EXPECT_THAT(Lengths(Write()), ElementsAreArray(test.lengths));
    }
}

// "first-last@left+width" for each cell, a string for each row of each block.
std::vector<std::string> CellsOfRows(const HostView& view) {
    std::vector<std::string> rows;
    for (const HostTextBlock& block : view.Document().blocks) {
        for (const BlockRowGroup& group : block.row_groups) {
            // The cells lie in one flat array, row after row, so a step of `cells_per_row` finds
            // the start of each row.
            for (std::size_t first = 0; first < group.cells.size(); first += group.cells_per_row) {
                std::string row;
                for (const HostCellRecord& cell : std::span(group.cells).subspan(first, group.cells_per_row)) {
                    row += std::to_string(cell.first) + '-' + std::to_string(cell.last) + '@' +
                           std::to_string(cell.left) + '+' + std::to_string(cell.width) + ' ';
                }
                rows.push_back(row);
            }
        }
        // A block without rows still leaves its bar, which keeps the rows of later blocks apart
        // from it.
        rows.push_back("|");
    }
    return rows;
}

TEST_F(StoryCutting, ARowGroupThatNoBlockHoldsGoesOnInRowsOfItsCells) {
    // A row of a short cell, a long one, and one that covers the next.
    buffer.AddTableRow(1, 4);
    // The fourth cell is empty, since its last position lies before its first. The third covers it
    // and is therefore written 200 wide, 100 of its own and 100 of its neighbour.
    for (const CellRecord& cell :
         {CellRecord{.first = 1, .last = 2, .left = 0}, CellRecord{.first = 3, .last = 90002, .left = 100},
          CellRecord{.first = 90003, .last = 90004, .left = 200, .flags = HostCellRecord::kJoinedRight},
          CellRecord{.first = 90005, .last = 90004, .left = 300, .flags = HostCellRecord::kJoinedLeft}}) {
        buffer.AddCell({cell.first, cell.last, cell.left, 100, 0, cell.flags}, {});
    }
    Add("a\n" + Repeat(Line(30), 3000) + "c\n");

    const HostView view = Write();
    // The cuts fall on paragraph ends inside the long cell: 2 + 666 * 30 = 19982, and another line
    // would reach 20012. The second block again takes 666 lines. The 50042 characters left fit
    // into one block and stay together, although they are far more than 20000.
    EXPECT_THAT(Lengths(view), ElementsAre(19982, 19980, 50042));
    // Each block describes only the cells that it has text of. The short first cell is missing
    // from the second block, and the divided cell starts at position 1 there with its old left
    // edge and width.
    EXPECT_THAT(CellsOfRows(view), ElementsAre("1-2@0+100 3-19982@100+100 ", "|", "1-19980@100+100 ", "|",
                                               "1-50040@100+100 50041-50042@200+200 ", "|"));
    EXPECT_EQ(view.Text(), "a\n" + Repeat(Line(30), 3000) + "c\n");

    // Rows that a vertical merge joins go on from the row that the cut divides.
    buffer.AddTableRow(2, 1);
    // The two cells are rows of one group, 70000 and 10 characters long. After the cut at 19980
    // the first row goes on with 50020 characters, and the second follows it in the same block.
    buffer.AddCell({.first = 1, .last = 70000, .width = 100}, {});
    buffer.AddCell({.first = 70001, .last = 70010, .width = 100}, {});
    Add(Repeat(Line(30), 2333) + Line(10) + Line(10));
    EXPECT_THAT(CellsOfRows(Write()), ElementsAre("1-19980@0+100 ", "|", "1-50020@0+100 ", "50021-50030@0+100 ", "|"));
}

// A block counts 65535 runs. Each character here stands after the empty run of a bookmark.
TEST_F(StoryCutting, EndsABlockBeforeTheFirstRunThatItCannotCount) {
    std::uint16_t id = 0;
    // Every character costs two runs, the empty one of its bookmark and its own. The bookmark also
    // keeps neighbouring characters of the same format from sharing a run.
    const auto add_marked = [&](std::u16string_view text) {
        for (const char16_t unit : text) {
            AddField(++id, "", u"m", HostFieldKind::bookmark);
            buffer.Append(unit);
            if (unit == kParagraphEnd) buffer.AddParagraph(para, 0);
            buffer.AppendRun({}, font);
        }
    };
    // A pair of surrogates whose halves the cut would divide.
    std::u16string divided_pair = ToUtf16(Line(33000));
    // These indexes count from 0, so the halves are characters 32767 and 32768. A block can count
    // the runs of 32767 characters, which would end it between them.
    divided_pair[32766] = u'\xD83D';
    divided_pair[32767] = u'\xDE00';
    struct Case {
        bool in_row = false;
        std::vector<std::u16string> paragraphs;
        std::vector<int> lengths;
        std::size_t added_ends = 0;
    };
    // 32767 characters take 65534 runs. The bookmark of the next one would be run 65535, but the
    // character itself could not be counted. The cut adds a paragraph end, so the first block has
    // 32768 characters and 33000 - 32767 = 233 remain. With the surrogate pair it moves one
    // character forward, to 32767 and 234.
    const Case cases[] = {
        // Inside the paragraph, which a block would otherwise hold whole.
        {false, {ToUtf16(Line(33000))}, {32768, 233}, 1},
        {false, {ToUtf16(Line(10)), ToUtf16(Line(33000))}, {10, 32768, 233}, 1},
        {false, {divided_pair}, {32767, 234}, 1},
        // At a paragraph end inside the row.
        {true, {ToUtf16(Line(20000)), ToUtf16(Line(20000))}, {20000, 20000}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        // The ids start over with each case, because the last one is compared with the number of
        // bookmarks written. Even the 40000 marks of the row fit into 16 bits.
        id = 0;
        std::u16string text;
        for (const std::u16string& paragraph : test.paragraphs) text += paragraph;
        if (test.in_row) {
            buffer.AddTableRow(1, 1);
            buffer.AddCell({.first = 1, .last = static_cast<std::int32_t>(text.size())}, {});
        }
        add_marked(text);

        const HostView view = Write();
        EXPECT_THAT(Lengths(view), ElementsAreArray(test.lengths));
        std::u16string written;
        std::size_t bookmarks = 0;
        for (const HostTextBlock& block : view.Document().blocks) {
            // The substring leaves out the terminator, which every block has and the story's own
            // text does not.
            written += block.text.substr(0, block.Length());
            bookmarks += block.bag.size();
        }
        EXPECT_EQ(bookmarks, id);  // each run that a block could not count went on in the next
        EXPECT_EQ(written.size(), text.size() + test.added_ends);
        // An added end is not in the source text and must not be compared. Where the first block
        // ends at a real paragraph end, this only compares one character less.
        EXPECT_TRUE(written.starts_with(text.substr(0, test.lengths[0] - test.added_ends)));
    }
}

TEST_F(StoryCutting, DividesALongParagraphAtALateLineBreakAndNeverInsideACharacter) {
    const auto lengths_with = [&](std::size_t position, std::string_view character) {
        // Positions count from 1 and string indexes from 0. The emoji replaces one character by
        // two UTF-16 units, so that story has 70001 units.
        Add(Line(70000).replace(position - 1, 1, character));
        const HostView view = Write();
        const HostTextBlock& first = view.Block();
        // The block ends in a paragraph end in every case. A line break at the cut is turned into
        // one, and otherwise one is added. Paragraph and run must both reach over it.
        EXPECT_EQ(first.text[first.Length() - 1], kParagraphEnd);
        EXPECT_EQ(first.paragraphs.at(0).end, first.Length());
        EXPECT_EQ(first.runs.at(0).length, first.Length());
        EXPECT_EQ(view.Block(1).runs.at(0).length, view.Block(1).Length());
        return Lengths(view);
    };
    // A break at 40001 is used, and nothing is added: 40001 + 29999 = 70000. A break at 40000 is
    // too early, so the cut comes after 60000 characters plus an added end. With the emoji on
    // units 60000 and 60001, the cut moves back to 59999 characters, which leaves 70001 - 59999 =
    // 10002.
    EXPECT_THAT(lengths_with(40001, "\v"), ElementsAre(40001, 29999));
    EXPECT_THAT(lengths_with(40000, "\v"), ElementsAre(60001, 10000));
    EXPECT_THAT(lengths_with(60000, "\U0001F600"), ElementsAre(60000, 10002));
}

// A block numbers its fields anew. One that a cut divides keeps its number, which no other field of the next block
// takes.
TEST_F(StoryCutting, NumbersTheFieldsOfEachBlock) {
    AddField(7, Line(59000) + "across\n", u"across");
    AddField(8, "after", u"after");
    Add("end\n");
    const HostView view = Write();
    // The cut at 59000 lies inside field 7. The second block has 7 characters of "across", 5 of
    // "after" and 4 of "end", each with its paragraph end if it has one.
    ASSERT_THAT(Lengths(view), ElementsAre(59000, 16));
    EXPECT_EQ(view.RunWith("across").bag_id, 1);
    EXPECT_EQ(view.RunWith("after").bag_id, 2);
    EXPECT_THAT(view.Block(1).bag, ElementsAre(BagItem::WithText(1, HostFieldKind::generic, u"across"),
                                               BagItem::WithText(2, HostFieldKind::generic, u"after")));
}

TEST_F(StoryCutting, EachBlockGetsItsOwnFormatsFieldsObjectsAndAnchors) {
    font.weight = 700;
    AddPicture(10);
    AddField(9, "a", u"early");
    font.weight = 400;
    AddField(4, Line(59000) + "across\n", u"across");
    font.weight = 700;
    // The anchor is placed on the picture's character, which comes next, at position 59010. The
    // first block takes 59002 characters, so the anchor ends up at position 8 of the second.
    buffer.Anchors().push_back({.position = buffer.Length() + 1});
    AddPicture(20);
    Add("end\n");

    const HostView view = Write();
    ASSERT_THAT(Lengths(view), ElementsAre(59002, 12));
    EXPECT_THAT(view.Block(0).bag, ElementsAre(Field(&BagItem::id, 1), Field(&BagItem::id, 2)));
    // The divided field was the second of the first block and keeps number 2, although it is the
    // only one here.
    EXPECT_THAT(view.Block(1).bag, ElementsAre(BagItem::WithText(2, HostFieldKind::generic, u"across")));
    EXPECT_EQ(view.RunWith("across").bag_id, 2);
    EXPECT_EQ(view.RunWith("across").font.weight, 400);
    EXPECT_EQ(view.RunWith("across").format, 2) << "the last block keeps the story's order";
    EXPECT_EQ(view.Block(1).objects.at(0).header.width, 20);
    EXPECT_TRUE(records[0].anchors.empty());
    EXPECT_THAT(records[1].anchors, ElementsAre(Field(&AnchorEntry::position, 8)));
}

TEST_F(StoryCutting, NestedAndJoinedRowsStayWithTheirGroup) {
    AddRowUpTo(100, {.shading = 1});
    // The paragraphs end at 10000, 15000 and 25000. The two rows of the next group divide at 15000
    // but are joined, and the nested row covers the first paragraph of the upper one. No cut may
    // fall between 100 and 25000.
    Add(Line(9900) + Line(5000) + Line(10000));
    buffer.AddTableRow(2, 1);
    buffer.AddCell({.first = 101, .last = 15000}, {.shading = 2});
    buffer.AddCell({.first = 15001, .last = 25000}, {.shading = 2});
    buffer.AddTableRow(1, 1);
    buffer.AddCell({.first = 101, .last = 10000}, {.shading = 3});
    AddRowUpTo(25010, {.shading = 1});

    const HostView view = Write();
    ASSERT_THAT(Lengths(view), ElementsAre(100, 24900, 10));
    EXPECT_EQ(view.Block(1).row_groups.size(), 2U);
    EXPECT_EQ(view.Block(1).cell_formats.size(), 2U);
    using Cells = std::vector<std::tuple<int, int, int>>;
    Cells cells;
    for (const auto& row : view.Rows()) cells.emplace_back(row[0].first, row[0].last, row[0].cell.shading);
    // The middle block begins after 100 characters, so its cells are moved by 100: 15001-25000
    // becomes 14901-24900. The last row starts at 1 again.
    EXPECT_EQ(cells, (Cells{{1, 100, 1}, {1, 14900, 2}, {14901, 24900, 2}, {1, 9900, 3}, {1, 10, 1}}));
}

TEST_F(StoryCutting, SectionRangesFollowTheCuts) {
    Add(Line(5000) + Line(10000) + Line(10000) + Line(15000));
    // A last position of 0 leaves the section open up to the end of the story.
    buffer.SectionBreaks() = {{1, 1, 5000}, {2, 5001, 15000}, {3, 15001, 0}};
    // The last range of a block includes the terminator. In the first block that is position
    // 15001, which in the story already belongs to section 3, so this section appears there with
    // one position.
    EXPECT_EQ(RangesOf(Write()), "1:1-5000 2:5001-15000 3:15001-15001|3:1-10001|3:1-15001|");

    Add(Line(70000) + Line(10));
    buffer.SectionBreaks() = {{1, 1, 70000}, {2, 70001, 70010}};
    // The first block has 60000 characters, an added paragraph end and the terminator, all in
    // section 1. The second starts at story position 60001, so section 1 goes on for 10000
    // positions.
    EXPECT_EQ(RangesOf(Write()), "1:1-60002|1:1-10000 2:10001-10011|");

    Add("a\n");
    // Section 2 holds nothing but the terminator at position 3, and still keeps its range.
    buffer.SectionBreaks() = {{1, 1, 2}, {2, 3, 3}};
    EXPECT_EQ(RangesOf(Write()), "1:1-2 2:3-3|");
}

TEST_F(HeaderCutting, KeepsTheWholeParagraphsThatLeaveRoomForTheTerminator) {
    // 100 + 65434 = 65534, the most that fits beside the terminator. The picture's character in
    // the second part makes it 65535, and the whole last paragraph goes, with its picture, anchor,
    // field and format.
    Add(Line(100) + Line(65434));
    EXPECT_THAT(Lengths(WriteHeader()), ElementsAre(65534));

    AddField(3, Line(100), u"kept");
    font.weight = 700;
    AddPicture(10);
    buffer.Anchors().push_back({.position = 102});
    AddField(4, Line(65434), u"cut");
    const HostView view = WriteHeader();
    EXPECT_EQ(view.Text(), Line(100));
    // The paragraph after the kept one covers only the terminator, at position 101.
    EXPECT_EQ(view.Paragraphs().at(1).end, 101);
    EXPECT_THAT(view.Block().bag, ElementsAre(BagItem::WithText(1, HostFieldKind::generic, u"kept")));
    EXPECT_EQ(view.Block().char_formats.size(), 1U);
    EXPECT_TRUE(view.Objects().empty() && records[0].anchors.empty());
}

TEST_F(HeaderCutting, KeepsTheRunsThatABlockCounts) {
    for (std::uint16_t id = 1; id <= 33000; ++id) {
        AddField(id, "", u"m", HostFieldKind::bookmark);
        Add("x");
    }
    Add("\n");
    const HostView view = WriteHeader();
    // 32767 pairs of a bookmark and an "x" take 65534 runs. The bookmark of the next pair is
    // dropped along with its character, and the added paragraph end needs no run of its own.
    EXPECT_EQ(view.Text(), std::string(32767, 'x') + '\n');
    EXPECT_EQ(view.Block().runs.size(), 65534U);
    EXPECT_EQ(view.Block().bag.size(), 32767U);
}

TEST_F(HeaderCutting, DropsARowThatReachesPastTheLimitAlthoughItsNestedTableDoesNot) {
    AddRowUpTo(100);
    buffer.AddTableRow(1, 1);
    // The outer cell reaches to 70000, the nested one only to 200. The text up to 200 would fit,
    // but keeping it would divide the outer row, so the block ends at 100.
    buffer.AddCell({.first = 101, .last = 70000}, {.shading = 1});
    AddRowUpTo(200, {.shading = 2});
    AddLineUpTo(70000);

    const HostView view = WriteHeader();
    EXPECT_THAT(Lengths(view), ElementsAre(100));
    EXPECT_EQ(view.Rows().size(), 1U);
    EXPECT_EQ(view.Block().cell_formats.size(), 1U);
}

TEST_F(HeaderCutting, AnOverlongFirstParagraphIsCutWhereTheBlockEnds) {
    font.weight = 700;
    para = {.left_indent = 50, .list = {.kind = HostListKind::bullet}};
    // Without this call the list of `para` would not be written, and the comparison of the whole
    // format at the end would fail.
    buffer.EnableListFormats();
    AddField(1, Line(70000));

    const HostView view = WriteHeader();
    // 65533 characters and the added end fill the block up to its limit. A story would be cut
    // after 60000 instead, since its text can go on in another block.
    EXPECT_EQ(view.Text(), std::string(65533, 'x') + '\n');
    EXPECT_EQ(view.RunWith("x").font.weight, 700);
    EXPECT_THAT(view.Block().bag, ElementsAre(BagItem::WithText(1, HostFieldKind::generic, u"data")));
    EXPECT_EQ(view.Paragraphs().at(0).para, para);
}

}  // namespace
}  // namespace qn::test
