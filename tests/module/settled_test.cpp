#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/docx.h"
#include "support/written_package.h"

// A document that the filter has written once comes back from a second round trip as the same bytes: the import
// reads everything that the export writes as the export will write it again.

namespace qn {
namespace {

using test::Docx;
using test::Paragraph;
using test::SecondTripChange;

struct Settling {
    const char* name;
    Docx docx;
};

class Settles : public testing::TestWithParam<Settling> {};

TEST_P(Settles, AfterOneRoundTrip) {
    EXPECT_EQ(SecondTripChange(GetParam().docx), "");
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
    };
}

INSTANTIATE_TEST_SUITE_P(Documents, Settles, testing::ValuesIn(Documents()),
                         [](const testing::TestParamInfo<Settling>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qn
