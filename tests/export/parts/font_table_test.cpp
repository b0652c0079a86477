#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/host_document.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

TEST(FontTablePart, ListsEachFaceOnceWithItsMostTellingCharset) {
    BlockBuilder block;
    const auto use = [&](std::u16string_view face, std::uint8_t charset) {
        block.font.SetFace(face);
        block.font.charset = charset;
        block.Text("x");
    };
    use(u"ARIAL", 177);
    block.font.pitch_and_family = 0x31;
    use(u"David", 177);
    use(u"david", 0);
    use(u"Mincho", 128);
    use(u"Mincho", 0);
    use(u"Dings", 0);
    use(u"Dings", 2);
    use(u"Hebrew", 177);
    HostBuilder document(block);
    HostStyleRecord& style = document.Style("Normal");
    style.font.SetFace(u"");
    style.font.SetAnsiFace("Caf\xE9");

    const Markup fonts = Export(document.Build()).Xml("word/fontTable.xml");
    EXPECT_THAT(fonts.Values("w:font", "w:name"),
                ElementsAre("Arial", "Times New Roman", "Symbol", "Caf\u00E9", "David", "Mincho", "Dings", "Hebrew"));
    EXPECT_THAT(fonts.Values("w:charset"), ElementsAre("00", "00", "02", "00", "00", "80", "02", "B1"));
    EXPECT_EQ(fonts.First("w:font").Content(),
              R"(<w:charset w:val="00"/><w:family w:val="swiss"/><w:pitch w:val="variable"/>)");
    EXPECT_EQ(fonts.Values("w:family").back(), "modern");
    EXPECT_EQ(fonts.Values("w:pitch").back(), "fixed");
}

// A field's marks are runs without text, written as w:r of their own: their face must still reach the font table.
TEST(FontTablePart, ListsTheFaceOfAFieldMark) {
    BlockBuilder block("Page ");
    block.font.SetFace(u"Cordia New");
    block.Field(HostFieldKind::pageNumber, {});
    block.font.SetFace(u"Arial");
    block.Text(" of the footer");

    const Markup fonts = Export(HostBuilder(block).Build()).Xml("word/fontTable.xml");
    EXPECT_THAT(fonts.Values("w:font", "w:name"), testing::Contains("Cordia New"));
}

// The mark of a paragraph names its face in the paragraph's properties; a run of characters that a package cannot
// hold, which writes nothing, names none.
TEST(FontTablePart, ListsTheFacesThatThePartsName) {
    BlockBuilder block("text");
    block.font.SetFace(u"Unwritten");
    block.Text("\xEF\xBF\xBE\xE2\x80\xAE");  // U+FFFE and U+202E
    block.font.SetFace(u"Mark");
    block.Text("\n");
    block.font.SetFace(u"Arial");
    block.Text("more");

    const Markup fonts = Export(HostBuilder(block).Build()).Xml("word/fontTable.xml");
    EXPECT_THAT(fonts.Values("w:font", "w:name"), ElementsAre("Arial", "Times New Roman", "Symbol", "Mark"));
}

}  // namespace
}  // namespace qn::test
