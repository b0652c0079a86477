#include <gmock/gmock.h>

#include "base/vocabulary/names.h"
#include "support/fields.h"
#include "support/host_document.h"

namespace qn::test {
namespace {

struct TextCase {
    const char* name;
    std::string body;
    std::string text;
};

void ExpectTexts(const std::vector<TextCase>& cases) {
    for (const auto& [name, body, text] : cases) {
        EXPECT_EQ(Import(Docx(body)).Text(), text) << name;
        EXPECT_EQ(Import(Docx(body).Strict()).Text(), text) << name << " (Strict)";
    }
}

std::string P(const std::string& content) {
    return "<w:p>" + content + "</w:p>";
}

std::string Alternatives(const std::string& branches, const std::string& declarations = "") {
    return "<mc:AlternateContent " + declarations + ">" + branches + "</mc:AlternateContent>";
}

std::string Choice(const std::string& prefix, const std::string& content, const std::string& declarations = "") {
    return "<mc:Choice " + declarations + " Requires='" + prefix + "'>" + content + "</mc:Choice>";
}

std::string Fallback(const std::string& content) {
    return "<mc:Fallback>" + content + "</mc:Fallback>";
}

// A w:ruby: the reading above the base, then the base.
std::string Ruby(std::string_view reading, const std::string& base_runs) {
    return "<w:ruby><w:rubyPr/><w:rt>" + TextRun(reading) + "</w:rt><w:rubyBase>" + base_runs +
           "</w:rubyBase></w:ruby>";
}

TEST(Body, RunContentBecomesCharacters) {
    ExpectTexts({
        {"breaks and hyphens",
         P("<w:r><w:t>a\nb</w:t><w:tab/><w:br/><w:br w:type='page'/><w:br w:type='column'/><w:br w:type='x'/><w:cr/>"
           "<w:noBreakHyphen/><w:softHyphen/></w:r>"),
         "ab\t\v\f\x0E\v-\x1F\n"},
        {"break types of WordprocessingML only",
         P("<w:r><w:br r:type='page'/><w:br r:type='x' w:type='page'/><w:br type='column'/></w:r>"), "\v\f\x0E\n"},
        {"capitals", P(TextRun("aä😀", "<w:caps/>")), "AÄ😀\n"},
        {"lone surrogates",
         P("<w:r><w:t>a</w:t><w:sym w:font='F' w:char='D83D'/><w:sym w:font='F' w:char='DE00'/></w:r>"), "a\n"},
        {"hidden", P(TextRun("a") + "<w:r><w:rPr><w:vanish/></w:rPr><w:t>b</w:t><w:tab/></w:r>"), "a\n"},
        {"references and sections", P(TextRun("&lt;&#x41;<![CDATA[&]]>")), "<A&\n"},
        {"override", P("<w:bdo w:val='rtl'>" + TextRun("c") + "</w:bdo>"), "\u202Ec\u202C\n"},
        {"embedding", P("<w:dir>" + TextRun("c") + "</w:dir>"), "\u202Ac\u202C\n"},
        {"unknown direction", P("<w:bdo w:val='x'>" + TextRun("c") + "</w:bdo>"), "c\n"},
        {"ruby", P("<w:r>" + Ruby("RT", TextRun("BASE")) + "</w:r>"), "BASE\n"},
        {"ruby in a ruby",
         P("<w:r>" + Ruby("a", "<w:r>" + Ruby("b", TextRun("in")) + "<w:t>mid</w:t></w:r>") + "<w:t>out</w:t></w:r>"),
         "inmidout\n"},
        {"revisions in a ruby",
         P("<w:r>" +
           Ruby("RT", "<w:ins w:id='1' w:author='a'>" + TextRun("IN") + "</w:ins><w:moveTo w:id='2' w:author='a'>" +
                          TextRun("MOVED") + "</w:moveTo><w:del w:id='3' w:author='a'>" + TextRun("GONE") + "</w:del>" +
                          TextRun("PLAIN")) +
           "</w:r>"),
         "INMOVEDPLAIN\n"},
        {"wrappers in a ruby",
         P("<w:r>" +
           Ruby("RT", "<w:ins w:id='1' w:author='a'><w:smartTag w:element='s'>" + TextRun("SMART") +
                          "</w:smartTag><w:customXml w:element='c'>" + TextRun("XML") + "</w:customXml><w:sdt>" +
                          "<w:sdtContent>" + TextRun("SDT") + "</w:sdtContent></w:sdt></w:ins>" + TextRun("PLAIN")) +
           "</w:r>"),
         "SMARTXMLSDTPLAIN\n"},
    });
    // Of a Transitional and a Strict type the last counts.
    const std::string both = "<w:br xmlns:s='" + std::string(UriOf(Namespace::strictW)) + "' w:type='page' s:type='";
    EXPECT_EQ(Import(Docx(P("<w:r>" + both + "column'/>" + both + "x'/></w:r>"))).Text(), "\x0E\n");
}

// The host cannot show the reading of a ruby, but its base is the text itself.
TEST(Body, ARubyBaseIsReadAsRunsOfTheirOwn) {
    const HostView host = Import(Docx(
        P("<w:r><w:rPr><w:i/></w:rPr>" + Ruby("RT", TextRun("BA", "<w:b/>") + TextRun("SE")) + "<w:t>z</w:t></w:r>")));
    EXPECT_EQ(host.Text(), "BASEz\n");
    EXPECT_EQ(host.RunWith("BA").font.weight, FontRec::kBold);
    EXPECT_EQ(host.RunWith("SE").font.weight, FontRec::kRegular);
    EXPECT_EQ(host.RunWith("SE").font.italic, 0);
    EXPECT_NE(host.RunWith("z").font.italic, 0);
}

TEST(Body, WrappersAreReadThroughAndTheRestIsSkipped) {
    ExpectTexts({
        {"tracked changes",
         P(TextRun("a") + "<w:del>" + TextRun("b") + "</w:del><w:ins>" + TextRun("c") + "</w:ins><w:moveFrom>" +
           TextRun("d") + "</w:moveFrom><w:moveTo>" + TextRun("e") + "</w:moveTo>"),
         "ace\n"},
        {"custom markup",
         "<w:customXml><w:customXmlPr/>" +
             P("<w:smartTag><w:smartTagPr/><w:customXml>" + TextRun("a") + "</w:customXml></w:smartTag>") +
             "</w:customXml>",
         "a\n"},
        {"unknown namespace", "<x:a xmlns:x='urn:x'>" + Paragraph("a") + "</x:a>" + Paragraph("b"), "b\n"},
        {"chunks", "<w:altChunk>" + Paragraph("a") + "</w:altChunk>" + P("<w:subDoc/>" + TextRun("b")), "b\n"},
        {"second body", Paragraph("a") + "</w:body><w:body>" + Paragraph("b"), "a\n"},
        {"deep nesting", P(Repeat("<w:smartTag>", 50000) + TextRun("a") + Repeat("</w:smartTag>", 50000)), "a\n"},
    });
}

// Some writers put blocks inside a paragraph. It ends where one begins and goes on after it, as if they stood side by
// side; where only inline content may stand, their text joins the paragraph, a line for each paragraph.
TEST(Body, BlocksInsideAParagraphAreReadBesideIt) {
    const auto table = [](const std::string& cell) { return "<w:tbl><w:tr><w:tc>" + cell + "</w:tc></w:tr></w:tbl>"; };
    const std::string numbered = "<w:pPr><w:numPr><w:ilvl w:val='0'/><w:numId w:val='1'/></w:numPr></w:pPr>";
    const std::pair<std::string, std::string> cases[] = {
        {P(TextRun("a") + Paragraph("b") + TextRun("c")) + Paragraph("d"),
         Paragraph("a") + Paragraph("b") + Paragraph("c") + Paragraph("d")},
        {P("<w:pPr><w:jc w:val='center'/></w:pPr>" + Paragraph("a") + P(Paragraph("b")) + table(Paragraph("c"))),
         Paragraph("a") + Paragraph("b") + table(Paragraph("c")) + "<w:p/>"},
        {table(P(TextRun("a") + table(Paragraph("b")))), table(Paragraph("a") + table(Paragraph("b")) + "<w:p/>")},
        {P(numbered + TextRun("a") + Paragraph("b") + TextRun("c")),
         P(numbered + TextRun("a")) + Paragraph("b") + Paragraph("c")},
        {P(TextRun("a") + Sdt("t", Paragraph("b") + Paragraph("c")) + "<w:hyperlink>" + table(Paragraph("d")) +
           "</w:hyperlink>"),
         P(TextRun("a") + "<w:r><w:br/></w:r>" + TextRun("b") + "<w:r><w:br/></w:r>" + TextRun("c") +
           "<w:r><w:br/></w:r>" + TextRun("d"))},
    };
    const std::string numbering =
        "<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:numFmt w:val='decimal'/>"
        "<w:lvlText w:val='%1.'/></w:lvl></w:abstractNum>"
        "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>";
    for (const auto& [nested, beside] : cases) {
        const HostView read = Import(Docx(nested).Numbering(numbering));
        const HostView expected = Import(Docx(beside).Numbering(numbering));
        EXPECT_EQ(read.Text(), expected.Text()) << nested;
        ASSERT_EQ(read.Paragraphs().size(), expected.Paragraphs().size()) << nested;
        for (std::size_t i = 0; i < read.Paragraphs().size(); ++i)
            EXPECT_EQ(read.Paragraphs()[i].para.list.IsList(), expected.Paragraphs()[i].para.list.IsList()) << i;
    }

    // Below a hundred paragraphs that blocks interrupt, a block becomes lines of the paragraph that holds it.
    const std::string deep = Repeat("<w:p>" + TextRun("a"), 150) + Repeat("</w:p>", 150);
    EXPECT_EQ(Import(Docx(deep)).Text(), Repeat("a\n", 100) + "a" + Repeat("\va", 49) + "\n");
}

TEST(Body, TheMainStoryEndsWithOneEmptyParagraph) {
    const std::string hidden = P(TextRun("x", "<w:vanish/>"));
    ExpectTexts({
        {"no paragraph", "", ""},
        {"one empty paragraph", "<w:p/>", ""},
        {"last is empty", Paragraph("a") + "<w:p/>", "a\n"},
        {"two empty ones", Paragraph("a") + "<w:p/><w:p/>", "a\n\n"},
        {"hidden paragraph", Paragraph("a") + hidden + Paragraph("b"), "a\nb\n"},
        {"table at the end", "<w:tbl><w:tr><w:tc>" + Paragraph("a") + "</w:tc></w:tr></w:tbl>", "a\n"},
        {"a cell keeps its last mark", "<w:tbl><w:tr><w:tc>" + hidden + hidden + "</w:tc></w:tr></w:tbl>", "\n"},
        {"bare cell at the end", "<w:p/><w:tbl><w:tr><w:tc/></w:tr></w:tbl>", "\n\n"},
    });
}

TEST(Body, AttributesAreReadPastDeclarationsAndForeignOnes) {
    const HostView document =
        Import(Docx(P(TextRun("a", "<w:b xmlns:x='urn:x' mc:Ignorable='x' x:val='1' w:val='0'/><w:i/>"))));
    EXPECT_EQ(document.RunWith("a").font.weight, 400);
    EXPECT_EQ(document.RunWith("a").font.italic, 1);
}

TEST(MarkupCompatibility, AtMostOneBranchIsRead) {
    const std::string fallback = Fallback("<w:t>old</w:t>");
    const std::string wps(UriOf(Namespace::wps));
    const auto in_run = [](const std::string& content) { return P("<w:r>" + content + "</w:r>"); };
    ExpectTexts({
        {"first usable choice",
         in_run(Alternatives(Choice("w14", "<w:t>a</w:t>") + Choice("wps", "<w:t>b</w:t>") +
                             Choice("wpg", "<w:t>c</w:t>") + fallback)),
         "b\n"},
        {"several prefixes", in_run(Alternatives(Choice("wps wpg", "<w:t>a</w:t>") + fallback)), "old\n"},
        {"declared on the wrapper",
         in_run(Alternatives(Choice("x", "<w:t>a</w:t>") + fallback, "xmlns:x='" + wps + "'")), "a\n"},
        {"declared anew", in_run(Alternatives(Choice("wps", "<w:t>a</w:t>", "xmlns:wps='urn:x'") + fallback)), "old\n"},
        {"outside a run", P(Alternatives(Choice("wps", TextRun("a")) + Fallback(TextRun("old")))), "old\n"},
        {"nested", in_run(Alternatives(Choice("wps", Alternatives(Choice("w14", "") + fallback)) + fallback)), "old\n"},
        {"stray branch", in_run("<w:t>a</w:t>" + fallback), "a\n"},
    });
}

std::string VmlTextBox(const std::string& content) {
    return "<w:pict><v:rect style='position:absolute;width:100pt;height:50pt'><v:textbox><w:txbxContent>" + content +
           "</w:txbxContent></v:textbox></v:rect></w:pict>";
}

std::string TextOfOnlyFrame(const Docx& docx) {
    const HostView document = Import(docx);
    const auto frames = document.PositionedObjects();
    return frames.size() == 1 ? HostView(frames[0].payload).Text() : "not one frame";
}

TEST(Capture, ATextBoxIsParsedAgainWithEveryDeclarationInScope) {
    const std::string word(UriOf(Namespace::w));
    const std::string box = VmlTextBox("<x:p><x:r><x:t y:a='&quot;&#9;' xmlns:y='urn:y'>a&amp;&lt;ä</x:t></x:r></x:p>");
    EXPECT_EQ(TextOfOnlyFrame(Docx("<w:p xmlns:x='" + word + "'><w:r>" + box + "</w:r></w:p>")), "a&<ä");

    const std::string unprefixed = VmlTextBox("<p><r><t>b</t></r></p>");
    EXPECT_EQ(TextOfOnlyFrame(Docx("<p xmlns='" + word + "'><r>" + unprefixed + "</r></p>")), "b");

    const std::string in_choice =
        Alternatives(Choice("v", VmlTextBox(Paragraph("new"))) + Fallback(VmlTextBox(Paragraph("old"))));
    EXPECT_EQ(TextOfOnlyFrame(Docx(P("<w:r>" + in_choice + "</w:r>"))), "new");

    const std::string nested = VmlTextBox(P(TextRun("outer") + "<w:r>" + VmlTextBox(Paragraph("inner")) + "</w:r>"));
    EXPECT_EQ(TextOfOnlyFrame(Docx(P("<w:r>" + nested + "</w:r>"))), "outer");
}

TEST(Capture, ASmallFileCannotMultiplyItsMarkupWithoutEnd) {
    const std::string mebibyte(1 << 20, 'a');
    const std::string shape_type = "<v:shapetype id='t'><v:textbox><w:txbxContent>" + Paragraph(mebibyte) +
                                   "</w:txbxContent></v:textbox></v:shapetype>";
    const std::string shapes = shape_type + Repeat("<v:shape type='#t' style='width:9pt;height:9pt'/>", 5000);
    EXPECT_EQ(TryImport(Docx(P("<w:r><w:pict>" + shapes + "</w:pict></w:r>")).Build()).code, QN_ERROR_OUT_OF_MEMORY);

    const std::string boxes = "<w:p xmlns:x='" + mebibyte + "'><w:r>" + Repeat(VmlTextBox(""), 5000) + "</w:r></w:p>";
    EXPECT_EQ(TryImport(Docx(boxes).Build()).code, QN_ERROR_OUT_OF_MEMORY);
}

}  // namespace
}  // namespace qn::test
