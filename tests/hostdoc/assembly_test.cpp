/*
 * Imports small packages made in memory and checks the host document that comes out, partly
 * through its parsed form and partly byte by byte at fixed offsets. The tests follow the text from
 * one short paragraph to stories that need several blocks, or that are cut because a header has
 * room for one. The last ones are about the caller's parameter record, which receives the page
 * measures and, on request, a handle to the title.
 */
#include <gmock/gmock.h>

#include "base/global_mem.h"
#include "support/host_document.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

std::string LongParagraph(std::string_view more = "") {
    return "<w:p>" + TextRun(std::string(54999, 'a')) + std::string(more) + TextRun(std::string(15001, 'b')) + "</w:p>";
}

TEST(Assembly, OneParagraphMakesOneBlockAndOneSection) {
    HostParamRecord params = HostParams();
    params.cleared = 1;
    const HostView view(ImportBytes(Docx(Paragraph("Hello")), &params));
    const ByteView bytes(view.Raw());
    // The last two numbers are the 6 characters of "Hello" with its newline and the 2 paragraph
    // records. The second paragraph is the terminator, character 7, which the section range below
    // covers as well.
    EXPECT_THAT(bytes.ReadArray<std::uint16_t>(0, 9), ElementsAre(1800, 1, 14, 0, 0, 0, 0, 6, 2));
    EXPECT_THAT(BytesOf(view.Block().paragraphs.at(0)).ReadArray<std::uint16_t>(2, 2), ElementsAre(1, 6));
    EXPECT_THAT(BytesOf(view.Block().paragraphs.at(1)).ReadArray<std::uint16_t>(2, 2), ElementsAre(7, 7));
    EXPECT_THAT(BytesOf(view.Block().section_ranges.at(0)).ReadArray<std::uint16_t>(0, 3), ElementsAre(1, 1, 7));
    // The document ends with a count of one section and that section's 122 bytes, of which the
    // size is the first field.
    EXPECT_THAT(bytes.ReadArray<std::uint16_t>(bytes.size() - 124, 3), ElementsAre(1, 122, 0));
    EXPECT_EQ(bytes.Read<U32>(bytes.size() - 122 + 38), 0x80000A20U);

    const ByteView record(reinterpret_cast<const std::uint8_t*>(&params), sizeof params);
    EXPECT_THAT(record.ReadArray<std::uint16_t>(20, 8), ElementsAre(12240, 0, 15840, 0, 1440, 1440, 1440, 1440));
    EXPECT_THAT(record.ReadArray<std::uint32_t>(44, 2), ElementsAre(0x80000000, 0));
}

// The blocks end between paragraphs: 19, 19 and 12 of them, 1000 characters each with the newline.
// Each range ends one further, at the terminator.
TEST(Assembly, ALongStoryBecomesSeveralBlocks) {
    const std::string line(999, 'x');
    const HostView view = Import(Docx(Repeat(Paragraph(line), 50)));
    std::vector<int> lengths_and_range_ends;
    for (const HostTextBlock& block : view.Document().blocks) {
        lengths_and_range_ends.insert(lengths_and_range_ends.end(), {block.Length(), block.section_ranges.at(0).last});
    }
    EXPECT_THAT(lengths_and_range_ends, ElementsAre(19000, 19001, 19000, 19001, 12000, 12001));
    EXPECT_EQ(view.Text(), Repeat(line + '\n', 50));
}

// The paragraph has 70000 characters. It is cut after 60000, and the added newline makes 60001;
// with a line break on the way the cut is there, after 54999. In a table the rest goes into a
// second row.
TEST(Assembly, AParagraphThatNoBlockHoldsIsDividedInATableToo) {
    EXPECT_EQ(Import(Docx(LongParagraph() + Paragraph("next"))).Block().Length(), 60001);
    EXPECT_EQ(Import(Docx(LongParagraph("<w:r><w:br/></w:r>") + Paragraph("next"))).Block().Length(), 55000);
    const std::string divided =
        std::string(54999, 'a') + std::string(5001, 'b') + '\n' + std::string(10000, 'b') + '\n';
    EXPECT_EQ(Import(Docx(LongParagraph())).Text(), divided);
    const HostView table = Import(Docx("<w:tbl><w:tr><w:tc>" + LongParagraph() + "</w:tc></w:tr></w:tbl><w:p/>"));
    EXPECT_EQ(table.Text(), divided);
    EXPECT_EQ(table.Rows().size(), 2U);
}

// A header holds what one block does: whole paragraphs, or of a longer first one or first row what fits.
TEST(Assembly, AHeaderKeepsWhatOneBlockHolds) {
    // A cell of 2000 paragraphs of 50 characters.
    std::string cell;
    std::string lines;
    // Adding 100000 keeps the numbers at six digits, so each line has 50 characters and a newline.
    for (int line = 0; line < 2000; ++line) {
        const std::string text = std::string(44, 'c') + std::to_string(100000 + line);
        cell += Paragraph(text);
        lines += text + '\n';
    }
    struct Case {
        std::string header;
        std::string text;
    };
    // 65534 characters fit, newline included. An emoji takes two UTF-16 units and is not split, so
    // in the second case the text ends before it. In the cell 1284 lines of 51 make 65484, and one
    // more would make 65535.
    const Case cases[] = {
        {Paragraph(std::string(70000, 'h')), std::string(65533, 'h') + '\n'},
        {Paragraph(std::string(65532, 'h') + "\U0001F600" + "h"), std::string(65532, 'h') + '\n'},
        {Paragraph("short") + Paragraph(std::string(70000, 'h')), "short\n"},
        {"<w:tbl><w:tr><w:tc>" + cell + "</w:tc></w:tr></w:tbl><w:p/>", lines.substr(0, 1284 * 51)},
    };
    for (const Case& test : cases) {
        const Docx docx = Docx(R"(<w:p/><w:sectPr><w:headerReference w:type="default" r:id="h"/></w:sectPr>)")
                              .Header("h", test.header);
        EXPECT_EQ(Import(docx).Story(HeaderFooterKind::defaultHeader).Text(), test.text);
        std::string written = test.text;
        std::erase(written, '\n');
        EXPECT_EQ(RoundTrip(docx).Xml("word/header0001.xml").Text(), written);
    }
}

TEST(Assembly, AMissingEvenPageHeaderIsWrittenEmpty) {
    const HostView view = Import(Docx(R"(<w:p/><w:sectPr><w:headerReference w:type="default" r:id="h"/></w:sectPr>)")
                                     .Header("h", Paragraph("odd"))
                                     .Settings("<w:evenAndOddHeaders/>"));
    EXPECT_EQ(view.Section().header.parts, 0x4081);
    // Two zero bytes and the 246 of an empty block are the last 248 of the document.
    Bytes expected(2);
    AppendBytes(expected, SerializeBlock(EmptyTextBlock()));
    EXPECT_EQ(Bytes(view.Raw().end() - 248, view.Raw().end()), expected);
}

TEST(HostParams, TheTitleReplacesTheHostsBlockOnlyOnRequestAndOnSuccess) {
    const Docx titled = Docx().CoreProperties("<dc:title>Hi</dc:title>");
    // Detach hands the block over to the record; otherwise the temporary would free it at the end
    // of this line.
    const platform::GlobalHandle old_title = CGlobalMem::Alloc(20).Detach();
    HostParamRecord params = HostParams();
    params.title = old_title;
    ImportBytes(titled, &params);
    params.flags = QN_HOST_TITLE;
    EXPECT_NE(TryImport(Docx("<w:p>").Build(), &params).code, 0);
    // Neither the import without the flag nor the failed one with it has touched the old title.
    ASSERT_TRUE(params.title == old_title && platform::GlobalBlockSize(old_title) == 20);

    ImportBytes(titled, &params);
    const platform::GlobalHandle new_title = params.title;
    EXPECT_NE(platform::GlobalBlockSize(old_title), 20U);
    EXPECT_THAT(CGlobalMem::Borrow(new_title).View().Chars(), ElementsAre('H', 0, 'i', 0, 0, 0));

    ImportBytes(Docx(), &params);
    EXPECT_TRUE(params.title == nullptr);
    params.title = new_title;  // dead by now
    ImportBytes(Docx(), &params);
    EXPECT_TRUE(params.title == nullptr);
}

TEST(HostParams, ARecordThatCannotBeWrittenCountsAsAbsent) {
    // A static constant can lie in read-only memory, where a write faults; a local one would be on
    // the stack, which is writable.
    static const HostParamRecord kReadOnly{.version = 1};
    EXPECT_EQ(TryImport(Docx().Build(), const_cast<HostParamRecord*>(&kReadOnly)).code, 0);
}

}  // namespace
}  // namespace qn::test
