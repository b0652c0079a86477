/*
 * Runs whole exports and checks the members of the package, the error codes and the way results
 * reach the caller. Most tests go through Export or TryExport with a document from HostBuilder;
 * two call QN_Export directly to check its file handle and size result. A HostParamRecord passed
 * along carries the host's own values, which compete with those stored in the document.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/global_mem.h"
#include "support/host_document.h"
#include "support/temporary_file.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::StartsWith;

HostBuilder PlainDocument() {
    HostBuilder host("ab\tc");
    host.Style("Normal");
    return host;
}

TEST(Exporter, WritesTheMembersOfAPlainDocument) {
    const WrittenPackage package = Export(PlainDocument().Build());
    EXPECT_THAT(package.Members(), ElementsAre("[Content_Types].xml", "_rels/.rels", "docProps/app.xml",
                                               "docProps/core.xml", "word/_rels/document.xml.rels", "word/document.xml",
                                               "word/fontTable.xml", "word/settings.xml", "word/styles.xml"));
    EXPECT_THAT(package.Xml("_rels/.rels").Values("Relationship", "Target"),
                ElementsAre("word/document.xml", "docProps/core.xml", "docProps/app.xml"));
    // The tab stays a plain character inside w:t and does not split the run.
    EXPECT_EQ(package.Body().First("w:p").Content(),
              "<w:pPr><w:pStyle w:val=\"Normal\"/></w:pPr><w:r><w:t xml:space=\"preserve\">ab\tc</w:t></w:r>");
    EXPECT_THAT(package.Xml("word/fontTable.xml").Values("w:font", "w:name"),
                ElementsAre("Arial", "Times New Roman", "Symbol"));
    EXPECT_EQ(package.Xml("word/settings.xml"),
              R"(<w:defaultTabStop w:val="1134"/><w:compat><w:noExtraLineSpacing/></w:compat>)");
    EXPECT_EQ(package.Xml("docProps/core.xml"), "<dc:title/>");
    EXPECT_THAT(package.Xml("docProps/app.xml").Names(), ElementsAre("Application"));
    // Only the start is fixed; the text after the space is not compared.
    EXPECT_THAT(package.Xml("docProps/app.xml").Content(), StartsWith("QN_DOX "));
}

TEST(Exporter, RelationshipIdsStartAtOneInEveryExport) {
    const auto ids = [] {
        const WrittenPackage package = Export(PlainDocument().Build());
        std::vector<std::string> all = package.Xml("_rels/.rels").Values("Relationship", "Id");
        // One counter serves both parts: the package's three relationships take 1 to 3 and the
        // document's go on from 4. Calling ids a second time shows that the counter does not live
        // on between exports.
        for (const std::string& id : package.Xml("word/_rels/document.xml.rels").Values("Relationship", "Id"))
            all.push_back(id);
        return all;
    };
    const std::vector<std::string> first = ids();
    EXPECT_THAT(first, ElementsAre("rId00001", "rId00002", "rId00003", "rId00004", "rId00005", "rId00006"));
    EXPECT_EQ(ids(), first);
}

TEST(Exporter, RefusesADocumentItCannotRead) {
    const Bytes good = PlainDocument().Build();
    const auto code_with = [&](const HostDocumentHeader& header) {
        Bytes bytes = good;
        // Replaces the whole header, so the fields a case leaves out take their defaults, among
        // them a version that is accepted.
        PatchRecord(bytes, 0, header);
        return TryExport(bytes).code;
    };
    EXPECT_EQ(TryExport({}).code, QN_ERROR_BAD_INPUT);
    // Input cut off after 14 bytes is bad input, but with 100 bytes the reader gets further and
    // the missing rest counts as a failure.
    EXPECT_EQ(TryExport(ByteView(good).Sub(0, 14)).code, QN_ERROR_BAD_INPUT);
    EXPECT_EQ(TryExport(ByteView(good).Sub(0, 100)).code, QN_ERROR_FAILURE);
    EXPECT_EQ(code_with({.version = 1801, .blocks = 1}), QN_ERROR_VERSION);
    EXPECT_EQ(code_with({.version = 1799, .blocks = 1}), QN_ERROR_VERSION);
    EXPECT_EQ(code_with({.blocks = 0}), QN_ERROR_BAD_INPUT);
}

TEST(Exporter, AnyDamagedByteGivesAWellFormedPackageOrAnErrorCode) {
    BlockBuilder block("a\n");
    block.Section(2).Field(HostFieldKind::bookmark, {"b"}, "c\n").Rows({{"d", "e"}});
    HostBuilder host(block);
    host.Section(1).borders.emplace();
    const Bytes good = host.Build();
    for (std::size_t offset = 0; offset < good.size(); ++offset) {
        SCOPED_TRACE(offset);
        Bytes damaged = good;
        // Every third byte is inverted for a gross change; the others have one bit flipped, so
        // 0x01 becomes 0x03 and small numbers stay small enough to get past simple range checks.
        damaged[offset] = static_cast<std::uint8_t>(damaged[offset] ^ (offset % 3 == 0 ? 0xFF : 0x02));
        const ExportResult result = TryExport(damaged);
        // An error code is an acceptable result. A success must give a package whose body can be
        // parsed and still ends with its section properties.
        if (result.code != QN_OK) continue;
        EXPECT_EQ(WrittenPackage(result.package).Body().Names().back(), "w:sectPr");
    }
}

TEST(Exporter, NeedsAFileOrAnOutCell) {
    const CGlobalMem input = CGlobalMem::CopyOf(PlainDocument().Build());
    std::uint32_t size = 77;
    // With neither a file nor a place for a memory handle the package has nowhere to go, and the
    // size must keep its old value.
    EXPECT_EQ(QN_Export(input.Handle(), QN_NO_FILE, nullptr, nullptr, &size), QN_ERROR_UNWRITABLE);
    EXPECT_EQ(size, 77u);
}

TEST(Exporter, ReplacesAFileFromItsPositionOn) {
    // The file is far longer than the package and stands at position 5. The five bytes before it
    // must survive and the old tail must go, so the final length is 5 + size.
    const TemporaryFile file(Bytes(100000, 'x'), 5);
    const CGlobalMem input = CGlobalMem::CopyOf(PlainDocument().Build());
    std::uint32_t size = 0;
    ASSERT_EQ(QN_Export(input.Handle(), file.Handle(), nullptr, nullptr, &size), QN_OK);

    const Bytes content = file.Content();
    EXPECT_EQ(content.size(), 5 + size);
    EXPECT_TRUE(ByteView(content).Chars().starts_with("xxxxxPK"));
    EXPECT_EQ(WrittenPackage(ByteView(content).From(5)).Body().Text(), "ab\tc");
}

HostBuilder DocumentWithInfo() {
    HostBuilder host("a");
    // The margins are left, top, right and bottom. The title holds a control character, which is
    // dropped, and angle brackets, which are escaped.
    host.info.SetPage(8000, 9000, {100, 200, 300, 400});
    host.info.SetPageColor(0x0000FF);
    host.info.SetTitle(u"Stored\x01 <title>");
    host.info.SetLocation(u"file:///C:/my%20docs");
    return host;
}

TEST(Exporter, TakesFromTheDocumentWhatTheHostDoesNotGive) {
    const CGlobalMem title = CGlobalMem::CopyOf(BytesOfElements(std::u16string(u"not asked for")));
    // A margin of -1 means not given, while 0 is a real value, so the top margin becomes 0 and the
    // others come from the document. The width is left out and stays 8000. The title is ignored
    // because QN_HOST_TITLE is not among the flags.
    const HostParamRecord params{.page_height = 7000,
                                 .margin_left = -1,
                                 .margin_top = 0,
                                 .margin_right = -1,
                                 .margin_bottom = -1,
                                 .title = title.Handle(),
                                 .page_color = QN_NO_COLOR};
    const WrittenPackage package = Export(DocumentWithInfo().Build(), &params);
    EXPECT_EQ(package.Body().First("w:sectPr").Content(),
              R"(<w:pgSz w:w="8000" w:h="7000"/><w:pgMar w:top="0" w:right="300" w:bottom="400" w:left="100" )"
              R"(w:header="567" w:footer="567" w:gutter="0"/>)");
    EXPECT_THAT(package.Xml("word/document.xml"), StartsWith(R"(<w:background w:color="FF0000"/><w:body>)"));
    EXPECT_THAT(package.Xml("word/settings.xml").Names(), Contains("w:displayBackgroundShape"));
    EXPECT_EQ(package.Xml("docProps/core.xml").Content(), "Stored &lt;title&gt;");
    EXPECT_EQ(package.Xml("docProps/app.xml").First("HyperlinkBase").Content(), "C:\\my docs\\");
}

TEST(Exporter, PrefersTheHostsValues) {
    // The bytes hold no terminating null, so the title's end has to come from the size of the
    // memory block.
    const CGlobalMem title = CGlobalMem::CopyOf(BytesOfElements(std::u16string(u"Unterminated")));
    // The left and right margins, 1000 and 2000, use up the whole width of 3000, and both are
    // expected to come out as 0. The automatic colour counts as given: it overrides the stored red
    // and leaves no background at all.
    const HostParamRecord params{.location = u"http://host/a",
                                 .page_width = 3000,
                                 .margin_left = 1000,
                                 .margin_top = 1,
                                 .margin_right = 2000,
                                 .title = title.Handle(),
                                 .page_color = kHostAutoColor,
                                 .flags = QN_HOST_TITLE};
    const WrittenPackage package = Export(DocumentWithInfo().Build(), &params);
    EXPECT_THAT(package.Body().First("w:pgMar"),
                StartsWith(R"(<w:pgMar w:top="1" w:right="0" w:bottom="0" w:left="0")"));
    EXPECT_THAT(package.Xml("word/document.xml").Names(), ElementsAre("w:body"));
    EXPECT_THAT(package.Xml("word/settings.xml").Names(), Not(Contains("w:displayBackgroundShape")));
    EXPECT_EQ(package.Xml("docProps/core.xml").Content(), "Unterminated");
    EXPECT_EQ(package.Xml("docProps/app.xml").First("HyperlinkBase").Content(), "http://host/a/");
}

// The host has no implicit stops: the package's interval would give a paragraph without any the stops it lacks.
TEST(Exporter, AFormatWithoutTabStopsSwitchesDefaultTabsOff) {
    const auto interval = [](const BlockBuilder& block) {
        return Export(HostBuilder(block).Build()).Xml("word/settings.xml").First("w:defaultTabStop").Attr("w:val");
    };
    EXPECT_EQ(interval(BlockBuilder()), "1134");
    BlockBuilder alone;
    alone.para.tabs = {};
    EXPECT_EQ(interval(alone), "0");
    // The first paragraph keeps its stops and only the text after it has none: one such format is
    // enough to switch the interval off for the whole document.
    BlockBuilder second("a\n");
    second.para.tabs = {};
    EXPECT_EQ(interval(second), "0");
}

}  // namespace
}  // namespace qn::test
