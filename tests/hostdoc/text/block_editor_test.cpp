/*
 * Edits serialized text blocks and parses them again to see that objects and strings went in and
 * that the rest moved along. WithInlineObjects takes a block through the whole path: serialize,
 * insert, Finish. Positions count from 1 in the block as it was before the edit, so earlier
 * insertions do not shift later ones, and a position past the end means the end. The last two
 * tests pin the 16-bit limits.
 */
#include "hostdoc/text/block_editor.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "hostdoc/text/text_block_reader.h"
#include "support/host_document.h"
#include "support/result_code.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

Bytes WithInlineObjects(const HostTextBlock& block, const std::vector<std::int32_t>& positions) {
    const Bytes bytes = SerializeBlock(block);
    BlockEditor editor(bytes);
    for (const std::int32_t position : positions) editor.InsertInlineObject(position, {}, {}, Bytes{1});
    return editor.Finish();
}

// The edited block must be the one that would have been written with the object in it from the start.
TEST(BlockEditor, MovesRunsParagraphsCellsSectionsAndAnchors) {
    const auto build = [](bool with_objects) {
        const auto object = [with_objects](BlockBuilder& block) {
            if (with_objects) block.Object({}, Bytes{1});
        };
        BlockBuilder block;
        block.Section(1).Text("a\n");
        block.font.weight = FontRec::kBold;
        block.Positioned({}, Bytes{2});
        object(block);
        block.Text("b").Object({}, Bytes{3});
        object(block);
        block.Text("\n").Section(2).Rows({{"c", "d"}}).Positioned({}, Bytes{4});
        object(block);
        return block;
    };
    // Position 3 is the b, 5 the line break after the first inline object, and 99 lies past the
    // end; the new objects land before the first two and after the last character.
    const Bytes bytes = WithInlineObjects(build(false), {3, 5, 99});
    HostTextBlock edited = TextBlockReader(bytes).Parse();
    EXPECT_THAT(StoryView({&edited}).RunTexts(), ElementsAre("a\n", "\1b", "\1", "\1\n", "c\n", "d\n\1"));

    // The builder gives each object a run of its own.
    const BlockBuilder expected = build(true);
    // The editor can put an object into a neighbour's run, as with the b above, so the runs are
    // taken over and the comparison covers the rest of the block.
    edited.runs = expected.Build().runs;
    EXPECT_EQ(SerializeBlock(edited), SerializeBlock(expected));
}

TEST(BlockEditor, GrowsTheCellThatTakesTheObject) {
    const Bytes bytes = WithInlineObjects(BlockBuilder().Rows({{"a", "b"}, {"c", "d"}}), {3, 6});
    const HostTextBlock block = TextBlockReader(bytes).Parse();
    std::vector<std::string> texts;
    for (const auto& row : StoryView({&block}).Rows()) {
        for (const CellInfo& cell : row) texts.push_back(cell.text.substr(0, cell.text.find('\n')));
    }
    EXPECT_THAT(texts, ElementsAre("a", "\1b", "c\1", "d"));
}

TEST(BlockEditor, KeepsAnObjectAtTheEndOutOfAField) {
    // Position 3 is inside the field's text, so that object joins its run; 4 is the end, where
    // both objects stay outside the field.
    const Bytes bytes = WithInlineObjects(BlockBuilder("a").Field(HostFieldKind::externalLink, {"x"}, "bc"), {3, 4, 4});
    const HostTextBlock block = TextBlockReader(bytes).Parse();
    EXPECT_THAT(StoryView({&block}).RunTexts(), ElementsAre("a", "b\1c", "\1\1"));
    EXPECT_EQ(block.runs.back().bag_id, 0);
    EXPECT_EQ(block.runs.back().field_kind, HostFieldKind::none);
}

TEST(BlockEditor, SharesTheBlocksStrings) {
    BlockBuilder builder;
    builder.String("old");
    const Bytes bytes = SerializeBlock(builder);
    BlockEditor editor(bytes);
    // Numbers start at 1, a string already there keeps its number, and the empty string is 0 and
    // adds no entry.
    EXPECT_EQ(editor.AddBlockString(u"new"), 2);
    EXPECT_EQ(editor.AddBlockString(u"old"), 1);
    EXPECT_EQ(editor.AddBlockString(u""), 0);
    EXPECT_THAT(TextBlockReader(editor.Finish()).Parse().strings, ElementsAre(u"old", u"new"));
}

TEST(BlockEditor, FailsRatherThanLetPositionsWrap) {
    const BlockBuilder nearly_full(std::string(65533, 'x'));
    EXPECT_NO_THROW(WithInlineObjects(nearly_full, {1}));
    // One object makes 65534 characters, which still works; the second would make 65535.
    EXPECT_THROW(WithInlineObjects(nearly_full, {1, 1}), CFError);
}

TEST(BlockEditor, FailsRatherThanLetCountsWrap) {
    const Bytes bytes = SerializeBlock(EmptyTextBlock());
    BlockEditor editor(bytes);
    for (int i = 1; i <= 0xFFFF; ++i) {
        ASSERT_EQ(editor.AddBlockString(FormatInt(i)), i);
        editor.InsertPositionedObject({}, {});
    }
    // Working on copies leaves the editor itself at 65535 strings and objects for the next steps.
    EXPECT_EQ(CodeOf([&] { BlockEditor(editor).AddBlockString(u"one more"); }), ResultCode::failure);
    EXPECT_EQ(CodeOf([&] { BlockEditor(editor).Finish(); }), ResultCode::success);
    // Object 65536 is accepted here; the failure comes from Finish.
    editor.InsertPositionedObject({}, {});
    EXPECT_EQ(CodeOf([&] { editor.Finish(); }), ResultCode::failure);
}

}  // namespace
}  // namespace qn::test
