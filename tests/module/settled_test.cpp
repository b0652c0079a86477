#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/vocabulary/names.h"
#include "support/docx.h"
#include "support/fields.h"
#include "support/ole.h"
#include "support/written_package.h"

// A document that the filter has written once comes back from a second round trip as the same bytes: the import
// reads everything that the export writes as the export will write it again.

namespace qn {
namespace {

using test::Docx;
using test::Paragraph;
using test::Repeat;
using test::Sdt;
using test::SecondTripChange;
using test::TextRun;

constexpr std::uint32_t kBitmapFormat = 8;  // a device-independent bitmap, on the clipboard
constexpr std::string_view kCheckBox = R"(<w:ffData><w:enabled/><w:checkBox><w:sizeAuto/></w:checkBox></w:ffData>)";

// A complex field without a result, each of its runs with these properties.
std::string FieldRuns(std::string_view properties, std::string_view instruction, std::string_view data = "") {
    const std::string rPr = "<w:rPr>" + std::string(properties) + "</w:rPr>";
    return "<w:r>" + rPr + R"(<w:fldChar w:fldCharType="begin">)" + std::string(data) + "</w:fldChar></w:r><w:r>" +
           rPr + R"(<w:instrText xml:space="preserve">)" + std::string(instruction) + "</w:instrText></w:r><w:r>" +
           rPr + R"(<w:fldChar w:fldCharType="end"/></w:r>)";
}

// A paragraph style "H<level>" numbered by list 1.
std::string HeadingStyle(int level) {
    const std::string id = "H" + std::to_string(level);
    return R"(<w:style w:type="paragraph" w:styleId=")" + id + R"("><w:name w:val=")" + id +
           R"("/><w:pPr><w:numPr><w:ilvl w:val=")" + std::to_string(level - 1) +
           R"("/><w:numId w:val="1"/></w:numPr></w:pPr></w:style>)";
}

std::string OutlineLevel(int ilvl, std::string_view text) {
    return R"(<w:lvl w:ilvl=")" + std::to_string(ilvl) +
           R"("><w:numFmt w:val="decimal"/><w:suff w:val="space"/><w:lvlText w:val=")" + std::string(text) +
           R"("/></w:lvl>)";
}

std::string NumberedAt(int ilvl) {
    return R"(<w:numPr><w:ilvl w:val=")" + std::to_string(ilvl) + R"("/><w:numId w:val="1"/></w:numPr>)";
}

struct Settling {
    const char* name;
    Docx docx;
    std::uint32_t host_flags = 0;
};

void PrintTo(const Settling& settling, std::ostream* out) {
    *out << settling.name;
}

class Settles : public testing::TestWithParam<Settling> {};

TEST_P(Settles, AfterOneRoundTrip) {
    EXPECT_EQ(SecondTripChange(GetParam().docx, GetParam().host_flags), "");
}

// A page whose text is 9360 twips wide, perhaps with the header of relationship "h".
std::string Page(bool with_header) {
    return std::string("<w:sectPr>") + (with_header ? "<w:headerReference w:type='default' r:id='h'/>" : "") +
           "<w:pgSz w:w='12240' w:h='15840'/><w:pgMar w:top='1440' w:right='1440' w:bottom='1440' w:left='1440' "
           "w:header='720' w:footer='720'/></w:sectPr>";
}

// A default paragraph style, which a stop at the right margin needs to be written.
constexpr std::string_view kNormal =
    "<w:style w:type='paragraph' w:default='1' w:styleId='Normal'><w:name w:val='Normal'/></w:style>";

Docx OnPage(const std::string& body, std::string_view styles = "") {
    return Docx(body + Page(false)).Styles(std::string(kNormal) + std::string(styles));
}

Docx InHeader(const std::string& header) {
    return Docx("<w:p/>" + Page(true)).Styles(kNormal).Header("h", header);
}

// A floating picture of 2000 by 1000 twips, here a negative even number of twips off its paragraph.
std::string AnchoredPicture() {
    return "<w:p><w:r><w:drawing><wp:anchor><wp:positionH relativeFrom='column'><wp:posOffset>-104140</wp:posOffset>"
           "</wp:positionH><wp:positionV relativeFrom='paragraph'><wp:posOffset>-635</wp:posOffset></wp:positionV>"
           "<wp:extent cx='1270000' cy='635000'/><wp:wrapSquare wrapText='bothSides'/>"
           "<a:graphic><a:graphicData uri='http://schemas.openxmlformats.org/drawingml/2006/picture'><pic:pic>"
           "<pic:blipFill><a:blip r:embed='image'/></pic:blipFill></pic:pic></a:graphicData></a:graphic>"
           "</wp:anchor></w:drawing></w:r></w:p>";
}

// An embedded object whose storage holds these streams, shown by a GIF, which cannot be made its presentation.
Docx ObjectShownByAGif(const std::vector<test::OleStream>& streams) {
    const std::string object =
        "<w:p><w:r><w:object w:dxaOrig='1440' w:dyaOrig='720'><v:shape id='s' style='width:72pt;height:36pt'>"
        "<v:imagedata r:id='preview'/></v:shape><o:OLEObject Type='Embed' ProgID='Package' ShapeID='s' "
        "DrawAspect='Content' r:id='object'/></w:object></w:r></w:p>";
    return Docx(object)
        .Styles(kNormal)
        .Related("preview", RelationshipType::image, "media/image1.gif", ContentKind::gif, "GIF89a\1\0\1\0 pixels")
        .Related("object", RelationshipType::oleObject, "embeddings/oleObject1.bin", ContentKind::oleObject,
                 ByteView(test::CompoundFileWith(streams)).Chars());
}

// A paragraph that holds a floating text box and a bookmark, the box's run with these properties, and perhaps text.
Docx ShapeAndBookmark(bool bookmark_first, std::string_view properties = "", std::string_view text = "") {
    const std::string bookmark = "<w:bookmarkStart w:id='0' w:name='top'/><w:bookmarkEnd w:id='0'/>";
    const std::string shape = "<w:r><w:rPr>" + std::string(properties) +
                              "</w:rPr><w:pict><v:roundrect id='t' style='position:absolute;width:100pt;height:50pt'>"
                              "<v:textbox><w:txbxContent>" +
                              Paragraph("in") + "</w:txbxContent></v:textbox></v:roundrect></w:pict></w:r>";
    const std::string after = text.empty() ? "" : TextRun(text);
    return Docx("<w:p>" + (bookmark_first ? bookmark + shape : shape + bookmark) + after + "</w:p>")
        .Styles("<w:docDefaults><w:rPrDefault><w:rPr><w:lang w:val='de-DE'/></w:rPr></w:rPrDefault></w:docDefaults>" +
                std::string(kNormal));
}

// A group of two text boxes behind the text, wrapping it as `wrap` says, and a text box in front.
Docx BehindTextGroup(std::string_view wrap) {
    const auto box = [](std::string_view text, std::string_view transform) {
        return "<wps:wsp><wps:cNvSpPr txBox='1'/><wps:spPr>" + std::string(transform) +
               "</wps:spPr><wps:txbx><w:txbxContent>" + Paragraph(text) +
               "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp>";
    };
    const auto anchor = [](std::string_view attributes, std::string_view inside, Namespace kind,
                           const std::string& graphic) {
        return "<w:r><w:drawing><wp:anchor " + std::string(attributes) +
               "><wp:positionH relativeFrom='column'><wp:posOffset>0</wp:posOffset></wp:positionH>"
               "<wp:positionV relativeFrom='paragraph'><wp:posOffset>0</wp:posOffset></wp:positionV>"
               "<wp:extent cx='2540000' cy='1270000'/>" +
               std::string(inside) + "<a:graphic><a:graphicData uri='" + std::string(UriOf(kind)) + "'>" + graphic +
               "</a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
    };
    const std::string members =
        box("one", "<a:xfrm><a:off x='0' y='0'/><a:ext cx='1000000' cy='500000'/></a:xfrm>") +
        box("two", "<a:xfrm><a:off x='1200000' y='600000'/><a:ext cx='1000000' cy='500000'/></a:xfrm>");
    const std::string group =
        "<wpg:wgp><wpg:grpSpPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='2540000' cy='1270000'/>"
        "<a:chOff x='0' y='0'/><a:chExt cx='2540000' cy='1270000'/></a:xfrm></wpg:grpSpPr>" +
        members + "</wpg:wgp>";
    return OnPage("<w:p>" + TextRun("text") + anchor("behindDoc='1' relativeHeight='5'", wrap, Namespace::wpg, group) +
                  anchor("behindDoc='0' relativeHeight='7'", "<wp:wrapNone/>", Namespace::wps, box("front", "")) +
                  "</w:p>");
}

// An empty bookmark that the source put in front of a control of blocks, which holds the bookmark's end.
std::string BookmarkBeforeAControl() {
    return "<w:bookmarkStart w:id='0' w:name='mark' w:displacedByCustomXml='next'/>" +
           Sdt("t", "<w:bookmarkEnd w:id='0' w:displacedByCustomXml='prev'/>" + Paragraph("in"));
}

std::string InVmlTextBox(const std::string& content) {
    return "<w:p><w:r><w:pict><v:shape id='t' style='position:absolute;width:100pt;height:50pt'><v:textbox>"
           "<w:txbxContent>" +
           content + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>";
}

std::string InTextBoxShape(const std::string& content) {
    return "<w:p><w:r><w:drawing><wp:anchor behindDoc='0' relativeHeight='5'><wp:positionH relativeFrom='column'>"
           "<wp:posOffset>0</wp:posOffset></wp:positionH><wp:positionV relativeFrom='paragraph'><wp:posOffset>0"
           "</wp:posOffset></wp:positionV><wp:extent cx='2540000' cy='1270000'/><wp:wrapNone/><a:graphic>"
           "<a:graphicData uri='" +
           std::string(UriOf(Namespace::wps)) +
           "'><wps:wsp><wps:cNvSpPr txBox='1'/><wps:spPr/><wps:txbx><w:txbxContent>" + content +
           "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor>"
           "</w:drawing></w:r></w:p>";
}

// What a templating library may write: a paragraph that holds paragraphs, a control and a table.
std::string BlocksInsideAParagraph() {
    return "<w:p><w:pPr><w:jc w:val='center'/></w:pPr>" + TextRun("before") + Paragraph("inner") +
           Sdt("t", Paragraph("in the control")) + "<w:tbl><w:tr><w:tc>" + Paragraph("cell") +
           "</w:tc></w:tr></w:tbl>" + TextRun("after") + "</w:p>";
}

std::vector<Settling> Documents() {
    return {
        {"NormalWithoutDefaults", Docx(Paragraph("Text")).Styles(R"(<w:docDefaults><w:pPrDefault/></w:docDefaults>
                        <w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)")},
        // The first stop past the end of a header's line is pulled inside it, and default stops follow it.
        {"HeaderStopPastTheLine", InHeader(Paragraph("x", "<w:tabs><w:tab w:val='center' w:pos='12000'/></w:tabs>"))},
        {"HeaderCellStopAtTheLine",
         InHeader("<w:tbl><w:tr><w:tc>" + Paragraph("x", "<w:tabs><w:tab w:val='right' w:pos='9360'/></w:tabs>") +
                  "</w:tc></w:tr></w:tbl><w:p/>")},
        // Right to left, the default stops are right ones, and one of them falls on the margin.
        {"RightToLeftDefaultStopAtTheMargin", OnPage(Paragraph("x", "<w:bidi/>"))},
        {"RightToLeftEndStopAfterTheIndent",
         OnPage(Paragraph("x", "<w:bidi/><w:tabs><w:tab w:val='right' w:pos='6000'/></w:tabs><w:ind w:left='284'/>"))},
        // The paragraph that a story adds after its last table is no cell's: a stop at the margin ends its row.
        {"RightToLeftStopsInTheLastCell",
         OnPage("<w:tbl><w:tr><w:tc><w:p><w:pPr><w:bidi/><w:tabs><w:tab w:val='right' w:pos='5000'/></w:tabs>"
                "<w:ind w:left='284'/></w:pPr><w:r><w:rPr><w:rtl/></w:rPr><w:t>a</w:t><w:tab/><w:t>9</w:t></w:r></w:p>"
                "</w:tc></w:tr></w:tbl>")},
        // A stop at the right margin stands inside the paragraph's right indent.
        {"RightMarginStopInsideTheIndent",
         OnPage(Paragraph("x", "<w:tabs><w:tab w:val='right' w:pos='8640'/></w:tabs><w:ind w:right='720'/>"))},
        // A list level written out spells the tab after its number as a stop at the indent.
        {"NumberedStyleWithoutTabs",
         OnPage(Paragraph("x", "<w:pStyle w:val='H1'/>"),
                "<w:style w:type='paragraph' w:styleId='H1'><w:name w:val='heading 1'/><w:pPr><w:numPr>"
                "<w:numId w:val='1'/></w:numPr></w:pPr></w:style>")
             .Numbering("<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:lvlText w:val='%1'/><w:pPr>"
                        "<w:ind w:left='432' w:hanging='432'/></w:pPr></w:lvl></w:abstractNum>"
                        "<w:num w:numId='1'><w:abstractNumId w:val='0'/></w:num>")},
        // The stop of a numbered style at the indent of one based on it is where that one's number tab goes.
        {"StyleStopAtTheNumberTabOfADerivedStyle",
         OnPage(Paragraph("x", "<w:pStyle w:val='H1'/>") + Paragraph("y", "<w:pStyle w:val='Sub'/>"),
                "<w:style w:type='paragraph' w:styleId='H1'><w:name w:val='heading 1'/><w:pPr><w:numPr>"
                "<w:numId w:val='10'/></w:numPr><w:tabs><w:tab w:val='left' w:pos='907'/></w:tabs>"
                "<w:outlineLvl w:val='0'/></w:pPr></w:style>"
                "<w:style w:type='paragraph' w:styleId='Sub'><w:name w:val='Sub'/><w:basedOn w:val='H1'/><w:pPr>"
                "<w:ind w:left='907' w:hanging='907'/><w:outlineLvl w:val='9'/></w:pPr></w:style>")
             .Numbering("<w:abstractNum w:abstractNumId='0'><w:lvl w:ilvl='0'><w:numFmt w:val='decimal'/>"
                        "<w:lvlText w:val='%1.'/><w:legacy w:legacy='1' w:legacySpace='144' w:legacyIndent='0'/>"
                        "</w:lvl></w:abstractNum><w:num w:numId='10'><w:abstractNumId w:val='0'/></w:num>")},
        // Stops that end short of the host's row stay so: the package's interval would add more when read back.
        {"DefaultStopsSwitchedOff", OnPage(Paragraph("x", "<w:tabs><w:tab w:val='left' w:pos='1000'/></w:tabs>"))
                                        .Settings("<w:defaultTabStop w:val='0'/>")},
        {"NoStopsAtAll", Docx(Paragraph("x")).Settings("<w:defaultTabStop w:val='0'/>")},
        {"WideDefaultInterval", OnPage(Paragraph("x")).Settings("<w:defaultTabStop w:val='2880'/>")},
        // The paragraph that ends an empty body is a plain one, not what the last style left behind.
        {"BodyWithoutParagraphs",
         OnPage("",
                "<w:style w:type='paragraph' w:styleId='H'><w:name w:val='heading 1'/><w:pPr><w:keepNext/>"
                "<w:spacing w:before='480'/></w:pPr></w:style>")},
        // Half of an odd border is taken off the frame's position and given back the same way.
        {"FrameWithAnOddBorder",
         OnPage("<w:p><w:r><w:pict><v:shape id='t' o:spt='202' strokeweight='9525' style='position:absolute;"
                "margin-left:198.05pt;margin-top:0.05pt;width:100pt;height:50pt'><v:textbox><w:txbxContent>" +
                Paragraph("in") + "</w:txbxContent></v:textbox></v:shape></w:pict></w:r></w:p>")},
        // A negative offset is rounded like a positive one.
        {"PictureLeftOfItsColumn",
         OnPage(AnchoredPicture())
             .Related("image", RelationshipType::image, "media/a.png", ContentKind::png, "\x89PNG\r\n\x1A\n pixels")},
        // A graphic of a picture that holds no picture and has no size shows nothing, from the first trip on.
        {"PictureGraphicWithoutAPicture",
         Docx("<w:p>" + TextRun("a") + "<w:r><w:drawing><wp:inline><a:graphic><a:graphicData uri='" +
              std::string(UriOf(Namespace::pic)) +
              "'><a:cNvPr id='1' name='test'/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>" +
              TextRun("b") + "</w:p>")},
        {"NormalWithoutWidowControl",
         Docx(Paragraph("Text"))
             .Styles(R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>
                          <w:pPr><w:widowControl w:val="0"/></w:pPr></w:style>)")},
        {"RunsThatDifferOnlyInTheirCharacterStyle",
         Docx("<w:p>" + TextRun("a") + TextRun("b", R"(<w:rStyle w:val="Quiet"/>)") + "</w:p>")
             .Styles(R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>
                        <w:style w:type="character" w:styleId="Quiet"><w:name w:val="Quiet"/>
                          <w:rPr><w:color w:val="auto"/></w:rPr></w:style>)")},
        // The export leaves out the embedding mark, so the runs around it are written as one.
        {"RunsAroundAnUnwrittenCharacter",
         Docx("<w:p>" + TextRun("abc") + TextRun("&#x202C;", "<w:b/>") + TextRun("def") + "</w:p>").Styles(kNormal)},
        {"CharacterStyleThatGivesNoFace",
         Docx(Paragraph("Text"))
             .Styles(R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Calibri"/></w:rPr></w:rPrDefault>
                        </w:docDefaults>
                        <w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>
                          <w:rPr><w:rFonts w:ascii="Georgia"/></w:rPr></w:style>
                        <w:style w:type="character" w:styleId="Plain"><w:name w:val="Plain"/></w:style>)")},
        {"AutomaticTextOnADarkHighlight",
         Docx("<w:p>" + TextRun("x", R"(<w:highlight w:val="darkBlue"/>)") + "</w:p>").Styles(kNormal)},
        {"RaisedByLessThanAHalfPoint",
         Docx("<w:p>" + TextRun("x", R"(<w:vertAlign w:val="superscript"/><w:sz w:val="2"/>)") + "</w:p>")
             .Styles(kNormal)},
        {"FieldWithoutResult", Docx("<w:p>" + FieldRuns("<w:b/>", " EQ x ") + TextRun("x") + "</w:p>").Styles(kNormal),
         QN_HOST_FIELDS},
        // A cross-reference and an entry of contents keep the word processor's bookmarks that they name.
        {"CrossReferenceAndContents",
         Docx("<w:p>" + FieldRuns("", R"( TOC \o "1-3" \h )") + "</w:p><w:p>" + FieldRuns("", " PAGEREF _Toc1 \\h ") +
              "<w:hyperlink w:anchor='_Toc1'>" + TextRun("Intro") + "</w:hyperlink></w:p><w:p>" +
              test::Bookmark(1, "_Toc1") + TextRun("Intro") + test::Bookmark(2, "_Ref2") + "</w:p><w:p>" +
              FieldRuns("", " REF _Ref2 \\h ") + "</w:p>")
             .Styles(kNormal),
         QN_HOST_FIELDS | QN_HOST_HYPERLINK_FIELDS},
        // A word processor's own bookmark that nothing names goes as if it had never been there: the runs beside it
        // join, and the format of its mark goes with it.
        {"UnnamedBookmarksOfAWordProcessor",
         Docx("<w:p>" + TextRun("a") + test::Bookmark(1, "_GoBack") + TextRun("b") +
              "</w:p><w:p><w:pPr><w:rPr><w:sz w:val='40'/></w:rPr></w:pPr>" + test::Bookmark(2, "_Toc2") + "</w:p>")
             .Styles(kNormal),
         QN_HOST_FIELDS},
        // The bookmark that a reference shows the text of takes that text in, which a second trip finds again.
        {"BookmarkThatAReferenceShows",
         Docx("<w:p>" + test::Bookmark(1, "_Ref1") + TextRun("Table ") +
              test::ComplexField(" SEQ Table ", TextRun("1")) + TextRun(": Sales") + "</w:p><w:p>" + TextRun("See ") +
              test::ComplexField(" REF _Ref1 \\h ", TextRun("Table 1")) + "</w:p>")
             .Styles(kNormal),
         QN_HOST_FIELDS},
        {"AdjacentCheckBoxes",
         Docx("<w:p>" + FieldRuns("<w:b/>", " FORMCHECKBOX ", kCheckBox) +
              FieldRuns("<w:i/>", " FORMCHECKBOX ", kCheckBox) + TextRun("x") + "</w:p>")
             .Styles(kNormal),
         QN_HOST_FIELDS},
        // A control around a table is written around its first cell only; the runs of the others keep their marks.
        {"UnproofedRunsOfATableControl",
         OnPage(Sdt("t", "<w:tbl><w:tr>" + Repeat("<w:tc><w:p>" + TextRun("x", "<w:noProof/>") + "</w:p></w:tc>", 2) +
                             "</w:tr></w:tbl>") +
                "<w:p/>"),
         QN_HOST_FIELDS},
        // The bookmark stands before the control, where it is read back: inside, the control's field would hide it.
        {"EmptyBookmarkBeforeABlockControl", OnPage(BookmarkBeforeAControl()), QN_HOST_FIELDS},
        {"EmptyBookmarkBeforeABlockControlInAVmlTextBox", OnPage(InVmlTextBox(BookmarkBeforeAControl())),
         QN_HOST_FIELDS},
        {"EmptyBookmarkBeforeABlockControlInATextBoxShape", OnPage(InTextBoxShape(BookmarkBeforeAControl())),
         QN_HOST_FIELDS},
        {"OutlineLevelsOfStyles",
         Docx(Paragraph("A", R"(<w:pStyle w:val="H1"/>)") + Paragraph("B", R"(<w:pStyle w:val="H2"/>)") +
              Paragraph("C", R"(<w:pStyle w:val="H3"/>)"))
             .Styles(std::string(kNormal) + HeadingStyle(1) + HeadingStyle(2) + HeadingStyle(3))
             .Numbering(R"(<w:abstractNum w:abstractNumId="0"><w:multiLevelType w:val="multilevel"/>)" +
                        OutlineLevel(0, "%1.") + OutlineLevel(1, "%1.%2") + OutlineLevel(2, "%1.%2.%3") +
                        R"(</w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)")},
        // The export writes a floating shape before a bookmark at its paragraph's start; a run that holds only the
        // shape leaves the bookmark there, and the paragraph mark keeps its language and its other properties.
        {"BookmarkBeforeAFloatingShape", ShapeAndBookmark(/*bookmark_first=*/true)},
        {"BookmarkAfterAFloatingShape", ShapeAndBookmark(/*bookmark_first=*/false, "<w:noProof/>")},
        // The bookmark's mark takes the box's face, which no run writes: the font table does not list it.
        {"BookmarkAfterAFloatingShapeOfItsOwnFace",
         ShapeAndBookmark(/*bookmark_first=*/false, "<w:rFonts w:ascii='Boxed' w:hAnsi='Boxed'/>", "after")},
        // The member that wraps the text for its group stands before the text from the first trip on.
        {"BehindTextGroupWrappingSquare", BehindTextGroup("<wp:wrapSquare wrapText='bothSides'/>")},
        {"BehindTextGroupWrappingTopAndBottom", BehindTextGroup("<wp:wrapTopAndBottom/>")},
        {"BehindTextGroupNotWrapping", BehindTextGroup("<wp:wrapNone/>")},
        // Columns without a width share the text's; the export writes them, so they keep it.
        {"TableWithoutWidths", OnPage("<w:tbl><w:tblPr><w:tblW w:w='0' w:type='auto'/></w:tblPr><w:tr>" +
                                      Repeat("<w:tc>" + Paragraph("x") + "</w:tc>", 3) + "</w:tr></w:tbl><w:p/>")},
        // Widths with fraction digits, or none that can be read, size the columns on the first trip.
        {"TableWidthsWithFractionDigits",
         OnPage("<w:tbl><w:tblGrid>" + Repeat("<w:gridCol w:w='1503.3334350585938'/>", 2) +
                "<w:gridCol w:w='1504'/></w:tblGrid><w:tr>" +
                Repeat("<w:tc><w:tcPr><w:tcW w:w='1503.3334350585938' w:type='dxa'/></w:tcPr>" + Paragraph("x") +
                           "</w:tc>",
                       3) +
                "</w:tr></w:tbl><w:p/>")},
        {"TableGridThatSizesSomeColumns",
         OnPage("<w:tbl><w:tblGrid><w:gridCol w:w='3000'/>" + Repeat("<w:gridCol w:w='x'/>", 3) + "</w:tblGrid><w:tr>" +
                Repeat("<w:tc>" + Paragraph("x") + "</w:tc>", 4) + "</w:tr></w:tbl><w:p/>")},
        // What the export shows for an object, the first import caches, so that the storage is written as it will be.
        {"EmbeddedObjectWithoutAPresentation", ObjectShownByAGif({test::ClassStream("Package")})},
        {"EmbeddedObjectThatCachedABitmap",
         ObjectShownByAGif({test::PresentationStream(
             u'0', kBitmapFormat,
             test::Join(test::Longs({40, 1, 1, 1 | 24 << 16, 0, 0, 0, 0, 0, 0}), Bytes{1, 2, 3, 0}))})},
        // A symbol that a package cannot hold, or a direction control, is not written: nor is its face.
        {"SymbolsThatAreNotWritten",
         OnPage("<w:p>" + TextRun("a") +
                "<w:r><w:sym w:font='Wingdings' w:char='202E'/></w:r><w:r><w:sym "
                "w:font='Webdings' w:char='FFFE'/><w:sym w:font='Webdings' w:char='FFFF'/></w:r><w:r><w:sym "
                "w:font='Marlett' w:char='0003'/></w:r>" +
                TextRun("b") + "</w:p>")},
        // Its script gives a right-to-left run its direction, whatever the charset of its font.
        {"RightToLeftRunInAFontOfAnotherCodePage",
         OnPage("<w:p>" + TextRun("Latin ", "<w:rFonts w:ascii='Arial' w:hAnsi='Arial' w:cs='Arial'/>") +
                TextRun("ש\"א", "<w:rFonts w:ascii='Arial' w:hAnsi='Arial' w:cs='Arial'/><w:rtl/>") + "</w:p>")
             .FontTable("<w:font w:name='Arial'><w:charset w:val='EE'/></w:font>")},
        // Blocks inside a paragraph are read beside it, and written so.
        {"BlocksInsideAParagraph", OnPage(BlocksInsideAParagraph()), QN_HOST_FIELDS},
        {"BlocksInsideAParagraphOfAHeader", InHeader(BlocksInsideAParagraph())},
        {"EmbeddedObjectWithoutAPreview",
         Docx("<w:p><w:r><w:object><v:shape id='s' style='width:72pt;height:36pt'/><o:OLEObject Type='Embed' "
              "ShapeID='s' DrawAspect='Content' r:id='object'/></w:object></w:r></w:p>")
             .Styles(kNormal)
             .Related("object", RelationshipType::oleObject, "embeddings/oleObject1.bin", ContentKind::oleObject,
                      ByteView(test::CompoundFileWith({test::ClassStream("Package")})).Chars())},
        // A linked picture that states no size.
        {"LinkedPictureWithoutASize",
         Docx("<w:p><w:r><w:drawing><wp:inline><wp:extent cx='0' cy='0'/><a:graphic><a:graphicData uri='" +
              std::string(UriOf(Namespace::pic)) +
              "'><pic:pic><pic:blipFill><a:blip r:link='far'/></pic:blipFill></pic:pic></a:graphicData></a:graphic>"
              "</wp:inline></w:drawing></w:r></w:p>")
             .Styles(kNormal)
             .External("far", RelationshipType::image, "http://host/a.png")},
        {"ShapeFilledWithAPicture",
         OnPage("<w:p><w:r><w:drawing><wp:anchor behindDoc='0' relativeHeight='5'><wp:positionH relativeFrom='column'>"
                "<wp:posOffset>0</wp:posOffset></wp:positionH><wp:positionV relativeFrom='paragraph'><wp:posOffset>0"
                "</wp:posOffset></wp:positionV><wp:extent cx='1270000' cy='635000'/><wp:wrapNone/><a:graphic>"
                "<a:graphicData uri='" +
                std::string(UriOf(Namespace::wps)) +
                "'><wps:wsp><wps:spPr><a:prstGeom prst='rect'/><a:blipFill><a:blip r:embed='image'/></a:blipFill>"
                "</wps:spPr></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r></w:p>")
             .Related("image", RelationshipType::image, "media/a.png", ContentKind::png, "\x89PNG\r\n\x1A\n pixels")},
        {"LevelsThatStartAnewBelowEachUpperNumber",
         Docx(Paragraph("a", NumberedAt(0)) + Paragraph("b", NumberedAt(1)) + Paragraph("c", NumberedAt(2)) +
              Paragraph("d", NumberedAt(0)) + Paragraph("e", NumberedAt(1)) + Paragraph("f", NumberedAt(2)))
             .Numbering(R"(<w:abstractNum w:abstractNumId="0"><w:multiLevelType w:val="multilevel"/>)" +
                        OutlineLevel(0, "%1.") + OutlineLevel(1, "%1.%2") + OutlineLevel(2, "%1.%2.%3") +
                        R"(</w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)")},
    };
}

INSTANTIATE_TEST_SUITE_P(Documents, Settles, testing::ValuesIn(Documents()),
                         [](const testing::TestParamInfo<Settling>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qn
