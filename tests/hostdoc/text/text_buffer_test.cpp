/*
 * Checks how the text buffer builds, edits and writes a story: which runs merge or vanish, how
 * fields are numbered, and how removing text moves what follows it. Tests either look at the
 * buffer's runs directly after an edit or write the story and inspect the blocks. Fields get new
 * numbers on writing, from 1 in the order of the text, while the buffer itself keeps the ids it
 * was given. Formats and strings that nothing uses any more do not reach the block.
 */
#include "hostdoc/text/text_buffer.h"

#include "story_fixture.h"

namespace qn::test {
namespace {

using testing::ElementsAre;
using testing::Field;
using TextBuffer = StoryFixture;

TEST_F(TextBuffer, ClosesABlockWithAPlainCopyOfItsLastParagraph) {
    para = {.left_indent = 100, .border_flags = 3, .border_width = 20, .list = {.kind = HostListKind::bullet}};
    Add("a");
    Add("b");
    // This paragraph is closed by hand, because it needs style 7 and Add gives every paragraph
    // style 0.
    buffer.Append(kParagraphEnd);
    buffer.AppendRun({}, font);
    buffer.AddParagraph(para, 7);
    buffer.EnableListFormats();
    // The long paragraph forces a cut after the first three characters, so the first block ends
    // with "ab" and its terminator is at position 4.
    Add(Line(30000));

    const HostView view = Write();
    // The three runs have the same formats and no field, so they are written as one.
    EXPECT_EQ(view.Block().runs.size(), 1U);
    const BlockParagraph closing = view.Block().paragraphs.at(1);
    EXPECT_EQ(closing.first, 4);
    EXPECT_EQ(closing.end, 4);
    EXPECT_EQ(closing.extension.style, 7);
    // The closing paragraph keeps the indent and the style, but neither border nor list, which
    // would otherwise show on a line without text.
    EXPECT_EQ(view.Block().FormatOf(closing),
              (HostParaFormat{.left_indent = 100, .list = {.kind = HostListKind::none}}));
}

TEST_F(TextBuffer, RefusesAStoryWithoutRunsOrWithoutItsTerminator) {
    EXPECT_EQ(CodeOf([&] { Write(); }), ResultCode::failure);
    // The failed write had already appended a terminator, which has to go before the next story.
    buffer.Clear();
    Add("a\n");
    // This calls the buffer directly, since the fixture's Write would add the terminator that has
    // to be missing here.
    EXPECT_EQ(CodeOf([&] { buffer.WriteBlocks(objects, strings); }), ResultCode::failure);
}

TEST_F(TextBuffer, ListFormatsLastForOneStoryAndRunExtensionsComeBackWithALanguage) {
    const auto flags_of_story = [&] {
        Add("a\n");
        return Write().Block().flags;
    };
    buffer.EnableListFormats();
    // The first two results differ by 0x04, the list formats, which the second story no longer
    // has. Switching the style extensions off removes 0x18, and a run with a language brings back
    // 0x08 alone.
    EXPECT_EQ(flags_of_story(), 0x1D);
    EXPECT_EQ(flags_of_story(), 0x19);
    buffer.DisableStyleExtensions();
    EXPECT_EQ(flags_of_story(), 0x01);
    buffer.AppendRun({.language = 1031}, font);
    EXPECT_EQ(flags_of_story(), 0x09);
}

TEST_F(TextBuffer, ABlockListsOnlyTheStringsItUses) {
    strings.Intern(u"unused");
    para.list = {.kind = HostListKind::decimal};
    // The string ".)" is the second one interned, hence 2, and 9 names no string. In the block
    // ".)" is the only string and becomes 1, and the unknown prefix becomes 0.
    label_strings = {.prefix = 9, .suffix = 2};
    strings.Intern(u".)");
    buffer.EnableListFormats();
    Add("a\n");

    const HostView view = Write();
    EXPECT_THAT(view.Block().strings, ElementsAre(u".)"));
    EXPECT_EQ(view.Paragraphs()[0].para.list.prefix_string, 0);
    EXPECT_EQ(view.Paragraphs()[0].para.list.suffix_string, 1);
}

TEST_F(TextBuffer, OnlyEmptyRunsThatMarkAFieldAreWritten) {
    Add("a");
    font.weight = 700;
    // This run has neither text nor field. It is left out, and its bold format does not reach the
    // block either.
    Add("");
    font.weight = 0;
    AddField(5, "", u"kept");
    AddField(6, "", u"second of two");
    AddField(7, "", u"third");
    Add("b\n");
    AddField(8, "", u"last");

    const HostView view = Write();
    EXPECT_THAT(view.RunTexts(), ElementsAre("a", "", "", "b\n", ""));
    // Fields 5, 6 and 7 follow each other without text between them, and the middle one gets
    // neither a run nor an entry. The numbers close up, so 7 becomes 2 and 8 becomes 3.
    EXPECT_THAT(view.Block().bag, ElementsAre(BagItem::WithText(1, HostFieldKind::generic, u"kept"),
                                              BagItem::WithText(2, HostFieldKind::generic, u"third"),
                                              BagItem::WithText(3, HostFieldKind::generic, u"last")));
    EXPECT_EQ(view.Block().char_formats.size(), 1U);
}

TEST_F(TextBuffer, FieldsKeepTheirDataPastAnEntryThatNoRunCarries) {
    // No run carries this id, so the entry is not written and takes no number: field 7 becomes 1
    // and field 3 becomes 2.
    buffer.SetBagEntry(BagItem::WithText(2, HostFieldKind::generic, u"orphan"));
    AddField(7, "a", u"first");
    Add("b");
    AddField(3, "c", u"second");
    AddField(7, "d", u"same id again");
    Add("e", 9);  // names no entry
    Add("\n");

    const HostView view = Write();
    EXPECT_EQ(view.Block().bag.size(), 2U);
    EXPECT_EQ(view.RunWith("a").bag_id, 1);
    EXPECT_EQ(view.RunWith("c").bag_id, 2);
    EXPECT_EQ(view.RunWith("c").field.Text(), u"second");
    // The second entry with id 7 did not replace the first, so both runs share the first data.
    EXPECT_EQ(view.RunWith("d").field.Text(), u"first");
    EXPECT_EQ(view.RunWith("e").bag_id, 0);
    EXPECT_EQ(view.RunWith("e").field_kind, HostFieldKind::none);
}

TEST_F(TextBuffer, ADroppedFieldLeavesItsTextToItsNeighbours) {
    Add("a");
    AddField(1, "b");
    font.italic = 1;
    AddField(1, "c");
    Add("d");
    AddField(2, "e");
    buffer.RemoveBagIdFromRuns(1);
    // Without its field, "b" looks like "a" and joins it, and the italic "c" joins "d". Field 2
    // keeps "e" apart, although it is italic too.
    EXPECT_EQ(Runs(), "ab|cd|e|");
    EXPECT_EQ(buffer.Content().bag.Find(1), nullptr);

    font.italic = 0;
    AddField(3, "");
    buffer.RemoveBagIdFromRuns(3);
    // An empty run has no text to leave, so it disappears with its field.
    EXPECT_EQ(Runs(), "ab|cd|e|");
}

TEST_F(TextBuffer, FindsABookmarkByNameFoldingOnlyAsciiLetters) {
    AddField(1, "a", u"Näme");
    AddField(2, "", u"Näme", HostFieldKind::bookmark);
    AddField(3, "b");
    AddField(4, "", u"näme", HostFieldKind::bookmark);

    // The result is the id of the removed entry, or 0 if none was found. Only bookmarks count, so
    // the generic field 1 of the same name stays. "Ä" and "ä" are different letters here, while
    // "M" and "m" are not.
    EXPECT_EQ(buffer.RemoveBagEntryByName(u""), 0);
    EXPECT_EQ(buffer.RemoveBagEntryByName(u"NÄME"), 0);
    EXPECT_EQ(buffer.RemoveBagEntryByName(u"NäME"), 2);
    EXPECT_EQ(Runs(), "a|b||");
    EXPECT_EQ(buffer.RemoveBagEntryByName(u"NäME"), 4);
    EXPECT_EQ(buffer.RemoveBagEntryByName(u"NäME"), 0);
}

// One order of removal and the expected outcome. `joined` tells whether the text before and after
// the marks ends up in one run.
struct MarkRemoval {
    bool far_from_the_end = false;
    std::u16string_view removed_last;
    bool joined = false;
};

// GoogleTest finds this function by its name and prints the parameters with it.
void PrintTo(const MarkRemoval& removal, std::ostream* out) {
    *out << (removal.far_from_the_end ? "far, " : "near, ") << ToUtf8(removal.removed_last) << " last";
}

class MarksSideBySide : public StoryFixture, public testing::WithParamInterface<MarkRemoval> {};

// A form field takes away the bookmark of its name. Of two marks side by side, the one taken away last meets both
// neighbours, and they join when it looks like them.
TEST_P(MarksSideBySide, TheOneRemovedLastDecidesWhetherTheirNeighboursJoin) {
    const auto [far_from_the_end, removed_last, joined] = GetParam();
    Add("a");
    AddField(1, "", u"alike", HostFieldKind::bookmark);
    font.italic = 1;
    AddField(2, "", u"unlike", HostFieldKind::bookmark);
    font.italic = 0;
    Add("b");
    // Ten more runs in alternating colours, which cannot merge, put the marks far from the last
    // run. The outcome must not depend on that distance.
    for (int pair = 0; far_from_the_end && pair < 5; ++pair) {
        color = 1;
        Add("x");
        color = kHostAutoColor;
        Add("y");
    }
    // Once the first mark is gone, the other stands alone between "a" and "b". The plain one
    // matches both, and they join. The italic one matches neither, and they stay apart.
    const std::u16string_view removed_first = removed_last == u"alike" ? u"unlike" : u"alike";
    EXPECT_NE(buffer.RemoveBagEntryByName(removed_first), 0);
    EXPECT_NE(buffer.RemoveBagEntryByName(removed_last), 0);
    EXPECT_EQ(Write().RunTexts().front(), joined ? "ab" : "a");
}

INSTANTIATE_TEST_SUITE_P(TextBuffer, MarksSideBySide,
                         testing::Values(MarkRemoval{false, u"alike", true}, MarkRemoval{false, u"unlike", false},
                                         MarkRemoval{true, u"alike", true}, MarkRemoval{true, u"unlike", false}));

TEST_F(TextBuffer, MergesTheLastRunsOnlyWithinOneField) {
    Add("a");
    color = 1;
    Add("b");
    buffer.MergeLastRuns();
    AddField(1, "c");
    buffer.MergeLastRuns();
    color = 2;
    AddField(1, "d");
    buffer.MergeLastRuns();
    // "a" and "b" have no field, and "b" and "c" do not share one, so those calls change nothing.
    // "c" and "d" are both in field 1 and merge despite their colours, and the result takes the
    // later one.
    EXPECT_EQ(Runs(), "a|b|cd|");
    EXPECT_EQ(buffer.LastRun()->attributes.color, 2U);
}

TEST_F(TextBuffer, WhitensOnlyAutomaticTextInsideTheRanges) {
    Add("abcdefg");
    color = 0xFFFFFF;
    Add("h");
    color = 0x0000FF;
    Add("i");
    color = kHostAutoColor;
    Add("jk");
    buffer.Append(u'l');
    buffer.AppendRun({.background = 0x00FF00}, font);

    // The ranges come unsorted, two of them overlap, and {5, 4} is empty.
    buffer.SplitRuns(RangeSet({{11, 12}, {2, 3}, {3, 3}, {6, 9}, {5, 4}}));
    // "fg" turns white and joins "h", which was white before. "i" lies in a range but has a colour
    // of its own, and "l" has a background, so both stay as they are.
    EXPECT_EQ(Runs(), "a|bc|de|fgh|i|j|k|l|");
    std::vector<std::uint32_t> colors;
    for (const FormatRun& run : buffer.Runs()) colors.push_back(run.attributes.color);
    EXPECT_THAT(colors, ElementsAre(kHostAutoColor, 0xFFFFFF, kHostAutoColor, 0xFFFFFF, 0x0000FF, kHostAutoColor,
                                    0xFFFFFF, kHostAutoColor));
}

TEST_F(TextBuffer, RemovesParagraphsWithAllTheyHold) {
    Add("a\n");
    font.weight = 700;
    para.left_indent = 50;
    buffer.Anchors().push_back({.position = 3, .frame = 1});
    AddPicture(10);
    AddField(1, "b\n");
    font.weight = 0;
    para.left_indent = 0;
    Add("c\nd\ne");
    AddPicture(20);
    buffer.Anchors().push_back({.position = 12, .frame = 2});
    Add("\n");

    // Five characters go, two of them by the range that is given first although it lies later. The
    // picture moves from 11 to 6 and its anchor from 12 to 7, while those at position 3 go with
    // their paragraph.
    buffer.RemoveParagraphs(RangeSet({{8, 9}, {3, 5}}));
    EXPECT_EQ(Runs(), "a\nc\ne\1\n|");
    EXPECT_EQ(buffer.CommittedLength(), 7);
    EXPECT_EQ(buffer.Pictures().at(0).position, 6);

    const HostView view = Write();
    EXPECT_EQ(view.ParagraphWith("e").first, 5);
    EXPECT_EQ(view.Objects().size(), 1U);
    EXPECT_EQ(view.Objects()[0].header.width, 20);
    EXPECT_THAT(records[0].anchors, ElementsAre(Field(&AnchorEntry::position, 7)));
    EXPECT_TRUE(view.Block().bag.empty());
    EXPECT_EQ(view.Block().char_formats.size(), 1U);
    EXPECT_EQ(view.Block().para_formats.size(), 1U);
}

TEST_F(TextBuffer, AFormatThatWasRemovedComesBackAtTheEndOfItsTable) {
    font.weight = 700;
    Add("a\n");
    font.weight = 400;
    Add("b\n");
    // Weight 700 was first in the table and leaves with its only text. Weight 400 moves up to 1,
    // so 700 comes back as 2.
    buffer.RemoveParagraphs(RangeSet({{1, 2}}));
    font.weight = 700;
    Add("c\n");
    EXPECT_EQ(Write().RunWith("c").format, 2);
}

TEST_F(TextBuffer, RefusesToRemoveAPartOfAParagraph) {
    Add("ab\ncd\nef\n");
    // The paragraphs are 1-3, 4-6 and 7-9. The first range starts inside one, the second ends
    // inside one, and the third reaches past the text.
    for (const TextRange range : {TextRange{5, 6}, {4, 5}, {7, 10}}) {
        EXPECT_EQ(CodeOf([&] { buffer.RemoveParagraphs(RangeSet({{1, 3}, range})); }), ResultCode::failure);
    }
    // The range 1-3 alone would be valid, yet nothing was removed. All ranges are checked before
    // the text changes.
    EXPECT_EQ(Runs(), "ab\ncd\nef\n|");
}

// A block counts 65535 runs; a field of more goes on in the next block with the same id.
TEST_F(TextBuffer, RunsThatOutgrowABlockGoOnInTheNext) {
    for (int i = 0; i < 33000; ++i) {
        // The empty run of the field stands between the characters and keeps them from merging, so
        // the story needs about 66000 runs, more than one block counts.
        AddField(1, "");
        Add("x");
    }
    Add("\n");
    const HostView view = Write();
    ASSERT_EQ(view.Document().blocks.size(), 2U);
    for (const HostTextBlock& block : view.Document().blocks) {
        EXPECT_THAT(block.bag, ElementsAre(Field(&BagItem::id, 1)));
    }
    // The first block is cut only where the next run of the field and the character after it cannot be counted.
    EXPECT_GT(view.Document().blocks[0].runs.size() + 2, 0xFFFFU);
    // No character is lost at the cut. Its added paragraph end is not counted here.
    EXPECT_EQ(std::ranges::count(view.Text(), 'x'), 33000);
}

}  // namespace
}  // namespace qn::test
