/*
 * Compares the block writer and reader with bytes that are spelled out by hand, so that a mistake
 * shared by both cannot hide. The first tests fix the layout: text, a size, counts and flags, then
 * the arrays and the extensions. The others feed the reader blocks of 8-bit text, tables in older
 * forms, and blocks with bad indexes, counts or sizes, and expect the matching result code. A
 * block's stated size counts the bytes that follow the size field itself.
 */
#include "hostdoc/text/text_block.h"

#include <gmock/gmock.h>

#include <functional>

#include "hostdoc/text/text_block_reader.h"
#include "support/host_document.h"
#include "support/result_code.h"

namespace qn::test {
namespace {

// Spells stored bytes out without the records under test.
class Stored {
public:
    Stored& Words(std::initializer_list<int> words) {
        // The cast keeps the low 16 bits, so negative values can be given as they are: -240 is
        // stored as 0xFF10.
        for (const int word : words) AppendRecord(bytes, static_cast<std::uint16_t>(word));
        return *this;
    }

    Stored& Chars(std::string_view chars) {
        AppendBytes(bytes, BytesOfElements(chars));
        return *this;
    }

    Stored& Zeros(std::size_t count) { return Chars(std::string(count, '\0')); }

    Bytes bytes;
};

HostTextBlock BlockWithEverySection() {
    // The text is one object anchor and the terminator, so only positions 1 and 2 exist. The
    // numbers from 10 to 18 each stand in a single field, which makes a swapped or shifted field
    // visible in the bytes.
    HostTextBlock block{.text = {kObjectAnchor, kStoryEnd}, .flags = 0x001C};
    block.runs = {{{1, 1, 1, -20, 0x030201, 5, 6, HostFieldKind::generic, 0x060504}, {8, 1, {}, 1031}}};
    block.char_formats = {{.height = -240, .face = {u'F'}}};
    block.paragraphs = {{{1, 1, 2}, {9}}};
    block.para_formats = {{.left_indent = 10, .list = {.kind = HostListKind::decimal, .suffix_string = 1}}};
    // The expected bytes have zeros for all tab stops, so the format must not bring stops of its
    // own.
    block.para_formats[0].tabs.fill({HostTabKind{}, 0});
    static constexpr std::uint8_t kPayload[] = {'p', 'q'};
    block.objects = {{{.kind = HostObjectKind::picture, .width = 11}, {.name = 1}, {kPayload, 2}}};
    block.positioned_objects = {{{.kind = HostObjectKind::frame, .anchor = 1, .z_key = 12}, {kPayload, 2}}};
    block.bag = {{5, HostFieldKind::generic, 13, {u'D', 0}}};
    block.section_ranges = {{3, 1, 2}};
    block.strings = {u"S"};
    block.cell_formats = {{.shading = 14, .border_colors = {.left = 15}}};
    block.row_groups = {{1, 1, {{1, 2, 16, 17, 1, 4, 18}}}};
    return block;
}

HostTextBlock Parse(const Bytes& bytes) {
    return TextBlockReader(bytes).Parse();
}

TEST(TextBlock, StoresEveryArrayAndSectionInItsPlace) {
    Stored expected;
    // The text comes first: its length without the terminator, 2 bytes for each character, then
    // the characters. The two zeros after it are the size, which is patched in below. The writer
    // adds 0x0FC1 to the flags 0x001C that the block states. Only 0x0002 for a code page and
    // 0x0020 for older row groups stay clear among the lower twelve bits.
    expected.Words({1, 2, 1, 0}).Words({0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0x0FDD});
    // A colour takes four bytes, the low word first, so 0x030201 appears as 0x0201 and 0x03. In
    // 0x0706 two single bytes share a word, 6 and the field kind 7.
    expected.Words({1, 1, 1, -20, 0x0201, 0x03, 5, 0x0706, 0x0504, 0x06});  // run
    expected.Words({-240}).Zeros(48).Words({1, 1, 2}).Words({0, 10}).Zeros(58);
    expected.Words({0x8000, 0, 0, 0, 0, 11, 0, 0, 2, 0}).Chars("pq");  // object
    expected.Zeros(16).Words({14}).Zeros(10);                          // cell format
    // The 4 is the size of the data in bytes, the letter and its closing zero.
    expected.Words({5, 7, 0, 13, 0, 4, 0, 'D', 0});                    // bag
    expected.Zeros(16).Words({'F'}).Zeros(62).Words({3}).Zeros(16).Words({1}).Zeros(12);
    expected.Words({8, 1, 1031}).Zeros(12).Words({9}).Zeros(16);
    expected.Words({1, 0, 0, 0x8007, 0, 1}).Zeros(36).Words({12}).Zeros(8).Words({2, 0}).Chars("pq");
    expected.Words({1, 3, 1, 2}).Zeros(16).Words({1, 'S', 0});
    expected.Zeros(8).Words({1}).Zeros(32).Zeros(4).Words({15}).Zeros(46);
    expected.Words({1, 1, 1}).Zeros(8).Words({1, 2, 16, 0, 17, 0, 1, 4, 18});
    // The size field stands at offset 8, after four words of text, and ends at 12, where the
    // counted bytes begin.
    PatchRecord(expected.bytes, 8, static_cast<std::uint32_t>(expected.bytes.size() - 12));

    EXPECT_EQ(SerializeBlock(BlockWithEverySection()), expected.bytes);
    // Reading and writing again must give the same bytes, which shows that the reader loses
    // nothing that the writer stores.
    EXPECT_EQ(SerializeBlock(Parse(expected.bytes)), expected.bytes);
}

TEST(TextBlock, TheEmptyBlockHasItsFixedBytes) {
    Stored expected;
    // With no characters, only the terminator stands before the size, which is therefore at offset
    // 6. It counts 246 - 10 = 236 bytes.
    expected.Words({0, 2, 0})
        .Words({236, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1})
        .Words({1, 1, 0, 0, 0, 0x4000, 0, 0, 0, 0x5000});
    expected.Words({-200, 0, 0, 0, 400, 0, 0, 0, 0x1202}).Chars("Arial").Zeros(27).Words({1, 1, 1});
    expected.Zeros(12).Words({100, 0, 0, 0});
    // Fourteen stops of three bytes each, a byte and a word, at equal distances from 1134 to
    // 15876.
    for (int stop = 1; stop <= 14; ++stop) expected.Chars("\1").Words({1134 * stop});
    expected.Zeros(16).Words({'A', 'r', 'i', 'a', 'l'}).Zeros(54);

    ASSERT_EQ(expected.bytes.size(), 246U);
    EXPECT_EQ(SerializeBlock(EmptyTextBlock()), expected.bytes);
}

// One paragraph of 8-bit text in the face "F\x80", without any extension.
Bytes EightBitBlock(std::string_view text, int paragraph_end, std::optional<int> code_page) {
    Stored stored;
    stored.Words({static_cast<int>(text.size()), 1}).Chars(text).Zeros(1);
    // Without a code page, 18 bytes of counts and flags, a run and its format with 70, and a
    // paragraph and its format with 68 make 156. The code page adds 16 + 4 bytes and flag 2.
    stored.Words({code_page ? 176 : 156, 0, 1, 1, 1, 1, 0, 0, 0, 0, code_page ? 2 : 0});
    stored.Words({1, 1, 1}).Zeros(14 + 18).Chars("F\x80").Zeros(30).Words({1, 1, paragraph_end}).Zeros(62);
    if (code_page) stored.Zeros(16).Words({*code_page, 0});
    return stored.bytes;
}

TEST(TextBlockReader, ConvertsEightBitTextWithTheBlocksCodePage) {
    // The stored text ends in a terminator, and `c_str` stops the comparison there.
    const auto text_of = [](const Bytes& bytes) { return std::u16string(Parse(bytes).text.c_str()); };
    EXPECT_EQ(text_of(EightBitBlock("\x80\xE4", 3, 1252)), u"€ä");
    // Without a code page, or with one that is not known such as 4711, the text is read as
    // Windows-1252.
    EXPECT_EQ(text_of(EightBitBlock("\x80\xE4", 3, std::nullopt)), u"€ä");
    EXPECT_EQ(text_of(EightBitBlock("\x80\xE4", 3, 4711)), u"€ä");
    EXPECT_EQ(text_of(EightBitBlock("\xE4", 2, 1251)), u"д");
    // In code page 932 the last two bytes form one character. With the paragraph end at 2 instead
    // of 3, the same bytes are refused.
    EXPECT_EQ(text_of(EightBitBlock("a\x82\xA0", 3, 932)), u"aあ");
    EXPECT_EQ(CodeOf([] { Parse(EightBitBlock("a\x82\xA0", 2, 932)); }), ResultCode::failure);
    // The face name does not follow the block's code page. In 1251 the byte 0x80 would be a
    // Cyrillic letter, but the name is read as in 1252.
    EXPECT_EQ(Parse(EightBitBlock("a", 2, 1251)).char_formats[0].Face(), u"F€");
}

TEST(TextBlockReader, ReadsTheTablesOfOlderHosts) {
    Stored stored;
    // This block has a row group among its basic arrays and, by flag 0x20, another in an
    // extension. They differ in the width of their cell, 700 and 800, so that a mix-up would show.
    stored.Words({1, 2, 'a', 0}).Words({246, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0x20});
    stored.Words({1, 1, 1}).Zeros(14 + 50).Words({1, 1, 2}).Zeros(62);
    stored.Words({1, 1}).Zeros(8).Words({1, 2, 0, 0, 700, 0, 1, 0, 0}).Zeros(28);
    stored.Words({1, 1, 1}).Zeros(8).Words({1, 2, 0, 0, 800, 0, 1, 0, 0});

    const HostTextBlock block = Parse(stored.bytes);
    EXPECT_EQ(block.base_row_groups.at(0).cells.at(0).width, 700);
    EXPECT_EQ(block.older_row_groups.at(0).cells.at(0).width, 800);
    // The basic cell format has no border colours, and the reader fills in the automatic one.
    EXPECT_EQ(block.cell_formats.at(0).border_colors.bottom, kHostAutoColor);
}

TEST(TextBlockReader, RefusesIndexesAndPositionsThatNameNothing) {
    using Damage = std::function<void(HostTextBlock&)>;
    // Formats and positions count from 1. Each table has one entry and the text two positions with
    // its terminator, so 0 and 2 are bad formats and 0 and 3 bad positions. A repeated run or
    // paragraph breaks the ascending order. 0xFFFF rows of 0xFFFF cells claim over four billion
    // cells that the bytes cannot hold.
    const Damage damages[] = {
        [](auto& block) { block.runs[0].format = 0; },
        [](auto& block) { block.runs[0].format = 2; },
        [](auto& block) { block.runs[0].first = 0; },
        [](auto& block) { block.runs[0].length = 3; },
        [](auto& block) { block.runs.push_back(block.runs[0]); },
        [](auto& block) { block.paragraphs[0].format = 2; },
        [](auto& block) { block.paragraphs[0].end = 3; },
        [](auto& block) { block.paragraphs[0].end = 0; },
        [](auto& block) { block.paragraphs.push_back(block.paragraphs[0]); },
        [](auto& block) { block.row_groups[0].cells[0].format = 2; },
        [](auto& block) { block.row_groups[0].cells[0].last = 3; },
        [](auto& block) { block.row_groups[0].rows = block.row_groups[0].cells_per_row = 0xFFFF; },
        [](auto& block) { block.positioned_objects[0].header.anchor = 3; },
        [](auto& block) { block.section_ranges[0].last = 3; },
    };
    for (const Damage& damage : damages) {
        HostTextBlock block = BlockWithEverySection();
        damage(block);
        // The writer stores the damage without complaint. It runs outside the checked call, so
        // that the failure can only come from the reader.
        const Bytes bytes = SerializeBlock(block);
        EXPECT_EQ(CodeOf([&] { Parse(bytes); }), ResultCode::failure) << &damage - damages;
    }
}

TEST(TextBlockReader, ABlockNeedsRunsParagraphsAndTheirFormats) {
    // The four counts follow the 6 bytes of text and the 4 of the size. Each is 1, so clearing its
    // low byte makes it 0.
    for (const std::size_t count_offset : {10, 12, 14, 16}) {
        Bytes bytes = SerializeBlock(EmptyTextBlock());
        bytes[count_offset] = 0;
        EXPECT_EQ(CodeOf([&] { Parse(bytes); }), ResultCode::badInput);
    }
}

TEST(TextBlockReader, NothingIsReadBeyondTheSizeThatTheBlockStates) {
    Bytes bytes = SerializeBlock(BlockWithEverySection());
    // The loop tries each size from one less than the true one down to 0. All the bytes are still
    // there, so the reader fails only if it keeps to the stated size.
    for (auto size = ByteView(bytes).Read<std::uint32_t>(8); size-- > 0;) {
        PatchRecord(bytes, 8, size);
        EXPECT_EQ(CodeOf([&] { Parse(bytes); }), ResultCode::failure) << size;
    }
}

}  // namespace
}  // namespace qn::test
