/*
 * Checks how the styles part turns into the host's numbered style records and into the formatting
 * of text that uses them. Small helpers write the XML, ImportStyles converts it together with a
 * body, and the tests look at the records by name or at the run and paragraph called "text". Style
 * numbers start at 1 and follow the order in the part, so moving a style in a test changes the
 * expected based_on, next and extension.style; 0 stands for no link. Font sizes go in as
 * half-points and come out as negative twips, so 22 becomes -220.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/host_document.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

// A style whose name is its id.
std::string Style(const std::string& type, const std::string& id, const std::string& content = "",
                  const std::string& attributes = "") {
    // The attributes land inside the opening tag and the content after the name, so callers can
    // add either without repeating the frame.
    return "<w:style w:type='" + type + "' w:styleId='" + id + "' " + attributes + "><w:name w:val='" + id + "'/>" +
           content + "</w:style>";
}

std::string BasedOn(const std::string& id) {
    return "<w:basedOn w:val='" + id + "'/>";
}

std::string RunProperties(const std::string& content) {
    return "<w:rPr>" + content + "</w:rPr>";
}

// Marked as the default, so unstyled paragraphs use it. Most tests put it first, which makes it
// number 1.
const std::string kNormal = Style("paragraph", "Normal", "", "w:default='1'");

// The default body gives the run and paragraph that the tests look up as "text".
HostView ImportStyles(const std::string& styles, const std::string& body = Paragraph("text")) {
    return Import(Docx(body).Styles(styles));
}

TEST(StylesImport, HandsParagraphAndCharacterStylesToTheHost) {
    const HostView host =
        ImportStyles(kNormal + Style("character", "DefaultParagraphFont") + Style("table", "TableNormal") +
                     Style("numbering", "NoList") +
                     "<w:style w:styleId='Heading1'><w:name w:val='heading 1'/><w:basedOn w:val='Normal'/>"
                     "<w:next w:val='Normal'/></w:style>" +
                     Style("character", "Strong", BasedOn("DefaultParagraphFont") + RunProperties("<w:b/>")));
    // The default character, table and numbering styles get no record and take no number.
    EXPECT_THAT(host.StyleNames(), ElementsAre("Normal", "heading 1", "Strong"));
    EXPECT_EQ(host.Style("Normal").size, 288U);
    EXPECT_EQ(host.Style("Normal").is_builtin, 1);
    EXPECT_EQ(host.Style("Normal").font.AnsiFace(), "Times New Roman");

    const HostStyleRecord& heading = host.Style("heading 1");
    // The record grows by two bytes for each character of the name: "heading 1" is three longer
    // than "Normal", hence 288 + 6. The style has no w:type and still counts as a paragraph style.
    EXPECT_EQ(heading.size, 294U);
    EXPECT_EQ(heading.kind, HostStyleKind::paragraph);
    EXPECT_EQ(heading.based_on, 1);
    EXPECT_EQ(heading.next, 1);
    EXPECT_EQ(heading.builtin_number, 1);

    const HostStyleRecord& strong = host.Style("Strong");
    EXPECT_EQ(strong.size, 288U);
    EXPECT_EQ(strong.kind, HostStyleKind::character);
    // Its base in the document has no record, so Normal takes that place.
    EXPECT_EQ(strong.based_on, 1);
    EXPECT_EQ(strong.property_mask, 4U);
    EXPECT_EQ(strong.builtin_number, 87);
    EXPECT_EQ(strong.font.weight, 700);
    // Strong sets nothing but bold. The fields it leaves alone stay zero or empty instead of
    // repeating inherited values.
    EXPECT_EQ(strong.font.height, 0);
    EXPECT_EQ(strong.font.Face(), u"");
    EXPECT_EQ(strong.font.AnsiFace(), "");
    EXPECT_EQ(strong.color, 0U);
}

TEST(StylesImport, BuiltinNumbersNeedTheExactIdOfAStyleThatIsNotCustom) {
    const HostView host =
        ImportStyles(kNormal + Style("paragraph", "TOCHeading", "<w:next w:val='TOCHeading'/>") +
                     Style("paragraph", "Heading1", "", "w:customStyle='yes'") + Style("paragraph", "heading2"));
    EXPECT_EQ(host.Style("TOCHeading").builtin_number, 266);
    // A style that names itself as the next one is stored with 0.
    EXPECT_EQ(host.Style("TOCHeading").next, 0);
    // Here the id would match, but the style is marked as custom; the one below fails on its
    // lower-case letter.
    EXPECT_EQ(host.Style("Heading1").is_builtin, 0);
    EXPECT_EQ(host.Style("heading2").is_builtin, 0);
}

TEST(StylesImport, MadeUpDefaultStyleKeepsTheDocumentDefaults) {
    const HostView host = ImportStyles(
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii='Calibri'/><w:sz w:val='22'/></w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:after='160'/></w:pPr></w:pPrDefault></w:docDefaults>" +
        Style("character", "Mine", "", "w:customStyle='1'"));
    // No paragraph style exists, so a Normal is added behind the document's own styles. It becomes
    // number 2, and the paragraph gets it along with the document defaults.
    EXPECT_THAT(host.StyleNames(), ElementsAre("Mine", "Normal"));
    EXPECT_EQ(host.RunWith("text").font.Face(), u"Calibri");
    EXPECT_EQ(host.RunWith("text").font.height, -220);
    EXPECT_EQ(host.ParagraphWith("text").para.space_after, 160);
    EXPECT_EQ(host.ParagraphWith("text").extension.style, 2);
    // It gives nothing, so it is sent whole.
    EXPECT_EQ(host.Style("Mine").font.height, -220);
}

TEST(StylesImport, ChoosesTheDefaultParagraphStyle) {
    const std::string a = Style("paragraph", "A", "", "w:default='on'");
    const std::string plain_normal = Style("paragraph", "Normal");
    // Of two styles marked as default the later one wins.
    EXPECT_EQ(ImportStyles(kNormal + a + Style("paragraph", "B")).ParagraphWith("text").extension.style, 2);
    // The mark outweighs the name: A is chosen although a style called Normal follows.
    EXPECT_EQ(ImportStyles(a + plain_normal).ParagraphWith("text").extension.style, 1);
    // Without any mark the paragraph style named Normal is taken, wherever it stands.
    EXPECT_EQ(ImportStyles(Style("paragraph", "B") + plain_normal).ParagraphWith("text").extension.style, 2);
    // Character styles cannot serve as the paragraph default and already hold the first two names,
    // so the added style has to move on to Normal2.
    EXPECT_THAT(ImportStyles(Style("character", "Normal") + Style("character", "Normal1")).StyleNames(),
                ElementsAre("Normal", "Normal1", "Normal2"));
}

TEST(StylesImport, InheritsFromBasesDefinedLaterAndTogglesAlongTheChain) {
    const HostView host =
        ImportStyles(kNormal + Style("paragraph", "C", BasedOn("B") + RunProperties("<w:b/>")) +
                         Style("paragraph", "B", BasedOn("A") + "<w:pPr><w:ind w:left='720'/></w:pPr>") +
                         Style("paragraph", "A", RunProperties("<w:b/><w:i/><w:sz w:val='30'/>")),
                     Paragraph("text", "<w:pStyle w:val='C'/>"));
    EXPECT_EQ(host.Style("B").font.weight, 700);
    // Numbers follow the part and not the chain: C is 2, B is 3 and A is 4.
    EXPECT_EQ(host.Style("C").based_on, 3);
    const FontRec font = host.RunWith("text").font;
    // Bold is a toggle property: given by A and again by C it cancels out, so B is bold and C is
    // not. Italic is given once and stays, and the size is simply inherited.
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.height, -300);
    EXPECT_EQ(host.ParagraphWith("text").para.left_indent, 720);
}

TEST(StylesImport, DropsBasesThatDoNotFitAndTheLinkThatClosesACycle) {
    const HostView host =
        ImportStyles(Style("paragraph", "A", BasedOn("B")) + Style("paragraph", "B", BasedOn("C")) +
                     Style("paragraph", "C", BasedOn("A")) + Style("character", "Char") +
                     Style("paragraph", "OtherType", BasedOn("Char")) + Style("paragraph", "Self", BasedOn("Self")) +
                     Style("paragraph", "Orphan", BasedOn("a")) + kNormal);
    // A and B keep their links, and only C's link back to A is dropped, so the rest of the chain
    // still inherits.
    EXPECT_EQ(host.Style("A").based_on, 2);
    EXPECT_EQ(host.Style("B").based_on, 3);
    // The others name a character style, the style itself, and an id that differs from "A" in
    // case.
    for (const char* name : {"C", "OtherType", "Self", "Orphan"}) EXPECT_EQ(host.Style(name).based_on, 0) << name;
}

TEST(StylesImport, ResolvesAVeryLongChain) {
    constexpr int kLength = 50000;
    std::string styles = kNormal;
    for (int i = 0; i < kLength; ++i) {
        // Each base is defined after the style that needs it, so nothing can be resolved in a
        // single pass from the front. Recursion would have to go 50000 calls deep.
        styles += Style("paragraph", std::to_string(i), BasedOn(std::to_string(i + 1)));
    }
    // The last style holds the only size and also points back to the first, so the chain is a
    // cycle as well. Style 0 must still receive the 50 half-points, which are 500 twips.
    styles += Style("paragraph", std::to_string(kLength), BasedOn("0") + RunProperties("<w:sz w:val='50'/>"));
    EXPECT_EQ(ImportStyles(styles, Paragraph("text", "<w:pStyle w:val='0'/>")).RunWith("text").font.height, -500);
}

TEST(StylesImport, RefusesMoreStylesThanTheHostCanNumber) {
    // Normal and 65535 empty styles make 65536, one more than the largest 16-bit number.
    EXPECT_EQ(TryImport(Docx().Styles(kNormal + Repeat("<w:style/>", 65535)).Build()).code, 9);
}

TEST(StylesImport, CutsLongNamesAndFaces) {
    // The emoji takes two UTF-16 units. The cut must not keep half of it, so the name ends before
    // it.
    const std::string kept(32765, 'n');
    const HostView host = ImportStyles(Style("paragraph", kept + "\U0001F600 and more",
                                             RunProperties("<w:rFonts w:ascii='" + std::string(40, 'f') + "'/>")) +
                                       kNormal);
    EXPECT_THAT(host.StyleNames(), ElementsAre(kept, "Normal"));
    EXPECT_EQ(host.Style(kept).font.AnsiFace(), std::string(31, 'f'));
}

TEST(StylesImport, ParagraphShadingBecomesTheBackgroundOfTheHostStyle) {
    const std::string dark = "<w:shd w:val='clear' w:fill='000080'/>";
    const HostView host =
        ImportStyles(kNormal + Style("paragraph", "Dark", "<w:pPr>" + dark + "</w:pPr>") +
                         Style("character", "DarkText", RunProperties(dark + "<w:color w:val='auto'/>")),
                     Paragraph("text", "<w:pStyle w:val='Dark'/><w:shd w:val='clear' w:fill='FFFF00'/>"));
    EXPECT_EQ(host.Style("Dark").background, 0x800000U);
    // Automatic text turns white on the dark paragraph background. The character style with the
    // same shading keeps its automatic colour.
    EXPECT_EQ(host.Style("Dark").color, 0xFFFFFFU);
    EXPECT_EQ(host.Style("DarkText").color, kHostAutoColor);
    // The paragraph's own yellow replaces the style's shading and shows up as the background of
    // its run.
    EXPECT_EQ(host.RunWith("text").background, 0x00FFFFU);
}

// A damaged part would lose every style without a word if it were skipped.
TEST(StylesImport, AnEmptyPartMeansNoStylesButADamagedOneOrMalformedXmlFails) {
    const HostView empty = ImportStyles("");
    EXPECT_TRUE(empty.StyleNames().empty());
    EXPECT_EQ(empty.Text(), "text\n");

    // The first header of a member is followed by its name and then its data.
    Bytes damaged = Docx(Paragraph("text")).Styles(kNormal).Build();
    const std::string_view member = "word/styles.xml";
    // The search stops at the first header, ahead of the name's second copy in the directory at
    // the end of the ZIP. Inverting all bits guarantees that the byte, 20 into the data, really
    // changes.
    std::ranges::search(damaged, member).end()[20] ^= 0xFF;
    EXPECT_EQ(TryImport(damaged).code, QN_ERROR_UNREADABLE);

    EXPECT_EQ(TryImport(Docx().Styles("<w:style>").Build()).code, 2);
}

}  // namespace
}  // namespace qn::test
