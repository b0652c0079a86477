/*
 * Checks how content controls (w:sdt) fare in the export and on whole trips from a package to the
 * host and back. In the host a control is a generic field: a bag entry holds a keyword and the
 * control's XML, and the runs it covers name that entry. Some tests import a Docx and export the
 * result through AfterRoundTrips; others build the fields by hand, with MarkControl or
 * BlockBuilder, and export them directly. Structure is compared in Outline's shorthand, properties
 * as the text inside the written w:sdtPr.
 */
#include <gmock/gmock.h>

#include "export/features/drawings/object_payloads.h"
#include "support/fields.h"
#include "support/host_document.h"
#include "support/table_xml.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using ::testing::ElementsAre;

// The structure in short: [..] a content control, (..) a paragraph, <..> a row and {..} a cell.
std::string Outline(const Markup& body) {
    // The keys are the whole text between the angle brackets, so a tag with attributes matches
    // none of them and leaves no sign. An empty paragraph written as a single tag gives both
    // brackets at once.
    const std::map<std::string, std::string, std::less<>> signs = {
        {"w:sdt", "["}, {"/w:sdt", "]"}, {"w:p", "("},  {"/w:p", ")"},  {"w:p/", "()"},
        {"w:tr", "<"},  {"/w:tr", ">"},  {"w:tc", "{"}, {"/w:tc", "}"},
    };
    std::string outline;
    for (std::size_t tag = body.find('<'); tag != std::string::npos;) {
        const std::size_t end = body.find('>', tag);
        if (const auto sign = signs.find(body.substr(tag + 1, end - tag - 1)); sign != signs.end())
            outline += sign->second;
        tag = body.find('<', end);
        // Behind the last tag, tag is npos and the length a huge number, which substr cuts to what
        // is left.
        outline += body.substr(end + 1, tag - end - 1);
    }
    return outline;
}

// The XML of a control as a host field keeps it: the properties without the content, which is the
// text under the field. The namespaces stand on the root so that the prefixes in content resolve
// within this string alone.
std::string Stored(const std::string& content) {
    return "<w:sdt" + NamespaceDeclarations() + ">" + content + "</w:sdt>";
}

Markup BodyOf(const HostTextBlock& block) {
    return Export(HostBuilder(block).Build()).Body();
}

// Makes the characters at [first, last] a control. The block must have no runs but of one character.
void MarkControl(HostTextBlock& block, const std::u16string& keyword, int first, int last) {
    // Ids count from 1, so the next is one more than the entries already there. It has to be taken
    // before the push.
    const auto id = static_cast<std::uint16_t>(block.bag.size() + 1);
    // The entry is the keyword, a NUL, the XML and two NULs. Elements without a namespace are
    // expected to be accepted too.
    block.bag.push_back({id, HostFieldKind::generic, 0, keyword + u'\0' + u"<sdt><sdtPr/></sdt>" + u'\0' + u'\0'});
    for (BlockRun& run : block.runs) {
        // Only the start of a run is compared, so a longer run that began inside the range would
        // be marked whole, even past last.
        if (run.first < first || run.first > last) continue;
        run.bag_id = id;
        run.field_kind = HostFieldKind::generic;
    }
}

HostTextBlock WithARunForEachCharacter(HostTextBlock block) {
    // The first run is the pattern, so its formatting goes to every character and that of later
    // runs is lost. It must be copied before the clear; at() throws if there is no run.
    BlockRun run = block.runs.at(0);
    block.runs.clear();
    run.length = 1;
    for (std::uint16_t position = 1; position <= block.Length(); ++position) {
        run.first = position;
        block.runs.push_back(run);
    }
    return block;
}

std::string TableOf(const std::string& rows) {
    return Wrap("tbl", rows);
}

// Each import starts from the package of the trip before, so a loss or an addition that grows with
// every trip shows at the end. A count of 0 would give the body as built.
Markup AfterRoundTrips(const Docx& docx, int count) {
    HostParamRecord params = HostParams(QN_HOST_FIELDS);
    Bytes package = docx.Build();
    for (int i = 0; i < count; ++i) package = ExportBytes(TryImport(package, &params).document);
    return WrittenPackage(package).Body();
}

// The shorthand tells the levels apart: in the third case "{[(a)]}" is a control inside a cell and
// "[{(b)}]" one around a cell.
TEST(ContentControls, SurviveRepeatedRoundTrips) {
    const std::string a = Paragraph("a");
    const std::string b = Paragraph("b");
    const std::pair<std::string, std::string> cases[] = {
        {InParagraph(Sdt("1", TextRun("x")) + Sdt("2", TextRun("y")) + TextRun("z") + Sdt("3", "")), "([x][y]z[])"},
        {Sdt("1", a + "<w:p/>") + Sdt("2", b), "[(a)()][(b)]"},
        {TableOf(Row(CellOf(Sdt("1", a)) + Sdt("2", CellOf(b))) + Sdt("3", Row(CellOf(a) + CellOf(b)))),
         "<{[(a)]}[{(b)}]>[<{(a)}{(b)}>]"},
        {TableOf(Row(CellOf(a + Sdt("1", b) + a))), "<{(a)[(b)](a)}>"},
        {Sdt("1", a + TableOf(Row(CellOf(b)) + Row(CellOf(b)))) + a, "[(a)<{(b)}><{(b)}>](a)"},
        {TableOf(Row(CellOf(Sdt("1", TableOf(Row(CellOf(a))) + b)))), "<{[<{(a)}>(b)]}>"},
        {TableOf(Row(CellOf(TableOf(Row(Sdt("1", CellOf(a)))) + b))), "<{<[{(a)}]>(b)}>"},
    };
    for (const auto& [markup, outline] : cases) {
        // One empty paragraph is expected at the end, also after three trips. If each trip added
        // its own there would be three.
        EXPECT_EQ(Outline(AfterRoundTrips(Docx(markup), 3)), outline + "()") << markup;
    }
}

// Not everything comes back as it went in. A control around two rows is expected around the first
// alone, and a cell merged into the one on its left is gone, so three cells become two. Cells
// continued from the row above stay, with an empty paragraph.
TEST(ContentControls, StayAroundRowsAndCellsThatAreMergedOrNested) {
    const std::string a = Cell("a");
    const std::string top = Cell("t", kRestart);
    const std::string below = Cell("", kContinue);
    const std::string inner = TableOf(Row(a)) + "<w:p/>";
    const std::pair<std::string, std::string> cases[] = {
        {Row(Sdt("1", a) + Sdt("2", Cell(""))), "<[{(a)}][{()}]>"},
        {Sdt("1", Row(a) + Row(a)), "[<{(a)}>]<{(a)}>"},
        {Sdt("1", Row(top + a)) + Sdt("2", Row(below + a)), "[<{(t)}{(a)}>][<{()}{(a)}>]"},
        {Sdt("1", Row(a + top)) + Sdt("2", Row(a + below)), "[<{(a)}{(t)}>][<{(a)}{()}>]"},
        {Row(Sdt("1", top) + a) + Row(Sdt("2", below) + Sdt("3", a)), "<[{(t)}]{(a)}><{()}[{(a)}]>"},
        {Row(Sdt("1", Cell("h", kHRestart)) + Cell("", kHContinue) + Sdt("2", a)), "<[{(h)}][{(a)}]>"},
        {Row(Sdt("1", CellOf(inner)) + a), "<[{<{(a)}>()}]{(a)}>"},
        {Sdt("1", Row(a + CellOf(inner))), "[<{(a)}{<{(a)}>()}>]"},
        {Row(CellOf(TableOf(Sdt("1", Row(a + a))) + "<w:p/>") + a), "<{[<{(a)}{(a)}>]()}{(a)}>"},
    };
    for (const auto& [rows, outline] : cases) {
        EXPECT_EQ(Outline(AfterRoundTrips(Docx(TableOf(rows)), 3)), outline + "()") << rows;
    }
}

// With their marks the 150 paragraphs have 150,000 characters. Positions in a block are 16-bit
// numbers and end at 65,535, so the text takes several blocks, and a single pair of brackets means
// that the control was not closed and opened again between them.
TEST(ContentControls, SpanBlocksOfTheHost) {
    const std::string text = Repeat("x", 999);
    const Markup body =
        AfterRoundTrips(Docx(Sdt("long", Repeat(Paragraph(text), 150)) + Sdt("next", Paragraph("y"))), 2);
    EXPECT_EQ(Outline(body), "[" + Repeat("(" + text + ")", 150) + "][(y)]()");
    EXPECT_THAT(body.Values("w:tag"), ElementsAre("long", "next"));
}

TEST(ContentControls, AreFittedToWhatTheHostLeft) {
    // The letters a and b are at 1 and 2 with the mark at 3; "cd" starts at 4 and "ef" at 7. In
    // the table g, h, i and j are at 10, 12, 14 and 16, each followed by the end of its cell, and
    // k is at 18.
    const HostTextBlock text = WithARunForEachCharacter(
        BlockBuilder("ab\ncd\nef\n").Rows({{"g", "h"}, {"i", "j"}}).Text("k"));  // the table: 10 to 17
    const std::string table = "<{(g)}{(h)}><{(i)}{(j)}>";
    struct Case {
        std::u16string keyword;
        int first;
        int last;
        std::string outline;
    };
    // The range decides as much as the keyword, which is read without regard to case or outer
    // blanks. From 2 to 7 a block control begins inside "ab" and ends inside "ef", so only "cd" is
    // wrapped. From 7 to 13 it covers half the table and shrinks to "ef", while 7 to 18 takes in
    // the table and k. A row control from 10 to 15 keeps the one complete row; outside a table, or
    // from the second cell on, it falls back to a paragraph.
    const Case cases[] = {
        {u"SDTRUN", 2, 5, "(a[b])(cd)(ef)" + table + "(k)"},
        {u" sdtblock ", 1, 2, "([ab])(cd)(ef)" + table + "(k)"},
        {u"SDTBLOCK", 2, 3, "(a[b])(cd)(ef)" + table + "(k)"},
        {u"SDTBLOCK", 2, 7, "(ab)[(cd)](ef)" + table + "(k)"},
        {u"SDTROW", 1, 3, "[(ab)](cd)(ef)" + table + "(k)"},
        {u"SDTBLOCK", 7, 13, "(ab)(cd)[(ef)]" + table + "(k)"},
        {u"SDTBLOCK", 7, 18, "(ab)(cd)[(ef)" + table + "(k)]"},
        {u"SDTBLOCK", 10, 17, "(ab)(cd)(ef)<{[(g)]}{(h)}><{(i)}{(j)}>(k)"},
        {u"SDTCELL", 10, 13, "(ab)(cd)(ef)<[{(g)}]{(h)}><{(i)}{(j)}>(k)"},
        {u"SDTROW", 10, 15, "(ab)(cd)(ef)[<{(g)}{(h)}>]<{(i)}{(j)}>(k)"},
        {u"SDTROW", 12, 15, "(ab)(cd)(ef)<{(g)}{[(h)]}><{(i)}{(j)}>(k)"},
    };
    for (const Case& c : cases) {
        HostTextBlock block = text;
        MarkControl(block, c.keyword, c.first, c.last);
        EXPECT_EQ(Outline(BodyOf(block)), c.outline) << c.first << '-' << c.last;
    }

    // One that can be opened nowhere does not hold up the next.
    HostTextBlock block = text;
    // From b to c the control leaves its first paragraph but covers no other whole, so it fits
    // neither runs nor paragraphs. The next, 7 to 9, is exactly "ef" with its mark.
    MarkControl(block, u"SDTBLOCK", 2, 4);
    MarkControl(block, u"SDTBLOCK", 7, 9);
    EXPECT_EQ(Outline(BodyOf(block)), "(ab)(cd)[(ef)]" + table + "(k)");
}

// When the control is the first thing in the paragraph, the drawing goes into it. When text comes
// first, as in the second paragraph, the drawing stays outside.
TEST(ContentControls, OfRunsHoldTheFloatingObjectsOfTheParagraphTheyBegin) {
    const std::vector<std::string> control = {"SDTRUN", Stored("<w:sdtPr/>")};
    const HostObjectHeaderEx picture{.width = 1000, .height = 500};
    BlockBuilder first;
    first.Positioned(picture, ImagePayload(), "P").Field(HostFieldKind::generic, control, "x").Text("y\n");
    first.Positioned(picture, ImagePayload(), "Q").Text("y").Field(HostFieldKind::generic, control, "x");
    const auto paragraphs = BodyOf(first).All("w:p");
    ASSERT_EQ(paragraphs.size(), 2U);
    EXPECT_THAT(paragraphs[0].Content().Names(), ElementsAre("w:pPr", "w:sdt", "w:r"));
    EXPECT_THAT(paragraphs[0].First("w:sdtContent").Values("wp:docPr", "name"), ElementsAre("P"));
    EXPECT_EQ(paragraphs[0].First("w:sdtContent").Text(), "x");
    EXPECT_THAT(paragraphs[1].Values("wp:docPr", "name"), ElementsAre("Q"));
    EXPECT_THAT(paragraphs[1].First("w:sdtContent").Values("wp:docPr", "name"), ElementsAre());

    const HostView back = ExportAndImport(DocumentOf(first));
    EXPECT_EQ(back.Text(), "xy\nyx\n");
    EXPECT_EQ(back.PositionedObjects().size(), 2U);
}

TEST(ContentControls, KeepOnlyKnownProperties) {
    const auto written = [](const std::string& xml) {
        return BodyOf(BlockBuilder().Field(HostFieldKind::generic, {"SDTRUN", xml}, "x")).First("w:sdtPr").Content();
    };
    // Each pair is what is stored and what should be written. A bad value may cost only the
    // attribute: w:i with "?" becomes a plain w:i. An unknown element goes with all it holds, so
    // the tag inside w:odd is not lifted out. A name without a prefix counts as one of w.
    const std::pair<std::string, std::string> cases[] = {
        {R"(<w:text w:multiLine="1"/> <w:richText/> <w:rPr> <w:b w:val="on"/><w:i w:val="?"/> </w:rPr>)",
         R"(<w:rPr><w:b w:val="true"/><w:i/></w:rPr><w:text/>)"},
        {R"(<w:odd><w:tag w:val="t"/></w:odd><v:tag w:val="t"/><w:lock w:val="?"/><alias val="" r:val="r"/>)",
         R"(<w:alias w:val=""/><w:lock/>)"},
        {R"(<w:id w:val=""/><w:rPr><w:highlight w:val="?"/><w:bdr w:val="none" w:sz="4"/><w:bdr w:val="apples"/>)"
         R"(<w:bdr w:val="dotted" w:sz="4" w:frame="on"/></w:rPr>)",
         R"(<w:rPr><w:bdr w:val="dotted" w:sz="4" w:frame="true"/></w:rPr>)"},
        // What the schema requires: an empty string where one will do, else the element goes.
        {R"(<w:alias/><w:tag w15:val="t"/><w:placeholder><w:docPart/></w:placeholder><w:placeholder/>)"
         R"(<w:placeholder><v:docPart w:val="p"/></w:placeholder><w:dataBinding w:xpath="/a"/>)"
         R"(<w:dataBinding w:storeItemID="s"/><w:date><w:lid/><w:dateFormat w:val="d"/></w:date>)",
         R"(<w:alias w:val=""/><w:tag w:val=""/><w:placeholder><w:docPart w:val=""/></w:placeholder>)"
         R"(<w:dataBinding w:xpath="/a" w:storeItemID=""/><w:date><w:dateFormat w:val="d"/><w:lid w:val=""/></w:date>)"},
        // One that goes for want of a child does not stand in the way of the next.
        {R"(<w:placeholder><w:x/></w:placeholder><w:placeholder><w:docPart w:val="p"/></w:placeholder>)",
         R"(<w:placeholder><w:docPart w:val="p"/></w:placeholder>)"},
        {R"(<w15:color w15:val="00FF00" w:val="FF0000" w15:themeColor="accent1"/><w15:color w15:val="00FF00"/>)"
         R"(<w15:dataBinding w15:xpath="/b" w15:storeItemID="s"/>)",
         R"(<w15:dataBinding w:xpath="/b" w:storeItemID="s"/><w15:color w:val="FF0000"/>)"},
        // Names that mean one attribute: the last counts.
        {R"(<w:alias val="a" w:val="b"/><w:tag w:val="c" val="d"/>)", R"(<w:alias w:val="b"/><w:tag w:val="d"/>)"},
        {R"(<w:rPr><w:rPrChange w:id="1"><w:rPr><w:b/><w:rPrChange w:id="2"/></w:rPr></w:rPrChange></w:rPr>)",
         R"(<w:rPr><w:rPrChange w:id="1" w:author=""><w:rPr><w:b/></w:rPr></w:rPrChange></w:rPr>)"},
        // A change needs its id and the properties that it changed.
        {R"(<w:rPr><w:rPrChange w:author="a"><w:rPr/></w:rPrChange><w:rPrChange w:id="2"/></w:rPr>)", "<w:rPr/>"},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(written(Stored("<w:sdtPr>" + stored + "</w:sdtPr>")), expected);

    // These are already in the form that the export writes and must come out letter for letter.
    // The 70,000 characters of the last are more than a 16-bit length could count.
    const std::string unchanged[] = {
        R"(<w:temporary w:val="0"/><w:showingPlcHdr w:val="0"/><w:docPartObj><w:docPartUnique w:val="0"/></w:docPartObj>)",
        R"(<w15:dataBinding w:xpath="/a" w:storeItemID="s"/><w15:webExtensionLinked w:val="0"/>)"
        R"(<w15:repeatingSection><w15:sectionTitle w:val="t"/></w15:repeatingSection>)",
        R"(<w15:appearance w15:val="tags"/><w15:color w:val="FF0000"/><w14:checkbox><w14:checked w14:val="1"/>)"
        R"(<w14:checkedState w14:val="2612" w14:font="F"/></w14:checkbox>)",
        R"(<w:dropDownList w:lastValue="v"><w:listItem w:displayText="&lt;" w:value=")" + Repeat("v", 70000) +
            R"("/></w:dropDownList>)",
    };
    for (const std::string& stored : unchanged) EXPECT_EQ(written(Stored("<w:sdtPr>" + stored + "</w:sdtPr>")), stored);

    // Text ahead of the root is skipped and the prefix does not matter: s stands for the strict
    // variant of the WordprocessingML namespace, yet the tag comes out with w.
    EXPECT_EQ(written(R"(junk<s:sdt xmlns:s="http://purl.oclc.org/ooxml/wordprocessingml/main">)"
                      R"(<s:sdtPr><s:tag s:val="t"/></s:sdtPr></s:sdt>)"),
              R"(<w:tag w:val="t"/>)");
}

// The schema fixes the order of the properties and lets most of them stand once, whatever the source did.
TEST(ContentControls, WriteTheirPropertiesAsTheSchemaOrdersThem) {
    // Out of order are w:rPr behind the alias, the change record before w:b and the calendar
    // before the date format; w:tag and w:showingPlcHdr come twice.
    const std::string properties =
        R"(<w:alias w:val="a"/><w:tag w:val="t"/><w:rPr><w:rPrChange w:id="1"><w:rPr/></w:rPrChange><w:b/></w:rPr>)"
        R"(<w:id w:val="1"/><w:showingPlcHdr/><w:tag w:val="u"/><w:showingPlcHdr/>)"
        R"(<w:date><w:calendar w:val="gregorian"/><w:dateFormat w:val="d"/></w:date>)";
    const Docx docx = Docx("<w:p/><w:sectPr><w:headerReference w:type='default' r:id='h'/></w:sectPr>")
                          .Header("h", "<w:sdt><w:sdtPr>" + properties + "</w:sdtPr><w:sdtContent>" + Paragraph("x") +
                                           "</w:sdtContent></w:sdt>");
    HostParamRecord params = HostParams(QN_HOST_FIELDS);
    const WrittenPackage written(ExportBytes(TryImport(docx.Build(), &params).document));
    const Markup sdtPr = written.Xml("word/header0001.xml").First("w:sdtPr");
    // Of the two tags the first, t, is kept. The change record gains an empty w:author, which the
    // schema requires.
    EXPECT_EQ(sdtPr.Content(),
              R"(<w:rPr><w:b/><w:rPrChange w:id="1" w:author=""><w:rPr/></w:rPrChange></w:rPr><w:alias w:val="a"/>)"
              R"(<w:tag w:val="t"/><w:id w:val="1"/><w:showingPlcHdr/>)"
              R"(<w:date><w:dateFormat w:val="d"/><w:calendar w:val="gregorian"/></w:date>)");
}

// A control with unusable XML is left out, while its text and the control beside it stay. The last
// field of the block has sound XML in every round.
TEST(ContentControls, BadStoredXmlCostsOnlyItsControl) {
    const std::string good = Stored("<w:sdtPr/>");
    const auto block_with = [&](const std::string& xml) {
        return BlockBuilder()
            .Field(HostFieldKind::generic, {"SDTBLOCK", xml}, "a\n")
            .Field(HostFieldKind::generic, {"SDTRUN", xml}, "b")
            .Field(HostFieldKind::generic, {"SDTRUN", good}, "c")
            .Build();
    };
    // In turn: nothing at all, a root without its last bracket, a document type declaration, a
    // control without w:sdtPr and a root of another namespace.
    for (const std::string& xml : {std::string(), good.substr(0, good.size() - 1), "<!DOCTYPE sdt []>" + good,
                                   Stored(""), std::string("<sdt xmlns='other'><sdtPr/></sdt>")}) {
        EXPECT_EQ(Outline(BodyOf(block_with(xml))), "(a)(b[c])") << xml;
    }

    HostTextBlock unterminated = block_with(good);
    // Cuts off the end of the first entry, which in MarkControl's layout is the two NULs behind
    // the XML. Only the control over a is lost, since b has an entry of its own.
    unterminated.bag[0].data.resize(unterminated.bag[0].data.size() - 2);
    EXPECT_EQ(Outline(BodyOf(unterminated)), "(a)([b][c])");
}

}  // namespace
}  // namespace qn::test
