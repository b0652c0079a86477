/*
 * Imports VML shapes from w:pict elements and checks their position, wrapping, stacking, fill,
 * border, insets and grouping. The helpers build shape markup around a common size, and Pict with
 * ImportRuns turns it into a HostView. Shapes that float are read from PositionedObjects and those
 * that stand in the text from Objects. Expected lengths are in twips, 20 to the point.
 */
#include "import/features/drawings/drawing_markup.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

// This is 1440 by 720 twips; the closing semicolon lets a test append further declarations.
const std::string kSize = "width:72pt;height:36pt;";
const std::string kImageData = "<v:imagedata r:id='image'/>";

// The stroke is off so that no border enlarges the box. The style stands in double quotes because
// one case has a font name in single quotes inside it.
std::string Rect(const std::string& style, const std::string& attributes = "", const std::string& content = "") {
    return "<v:rect stroked='f' style=\"" + style + "\" " + attributes + ">" + content + "</v:rect>";
}

// Unlike Rect, this leaves the stroke alone and stays in the text with a plain style, so tests use
// it for inline objects.
std::string Shape(const std::string& attributes, const std::string& content, const std::string& style = "") {
    return "<v:shape " + attributes + " style='" + kSize + style + "'>" + content + "</v:shape>";
}

std::string TextBox(std::string_view text, const std::string& attributes = "") {
    return "<v:textbox " + attributes + ">" + TextBoxContent(text) + "</v:textbox>";
}

HostDocInfoHead FrameHead(const std::string& shape) {
    return HostView(ImportRuns(Pict(shape)).PositionedObjects().at(0).payload).Info().head;
}

// Later declarations win, so the height of 2.54cm replaces 36pt, and 10px is 150 twips. A
// semicolon inside quotes does not end a declaration, while nothing after the empty top: counts,
// so left stays at 20. A bare number is read as EMU: 100 / 635 gives 0. Property names are
// case-sensitive. Centring gives (9360 - 1440) / 2 = 3960; bottom is no horizontal alignment and
// is ignored, and page-relative positions start 1440 left of the text.
TEST(VmlStyle, PlacesTheShape) {
    const std::pair<std::string, Four> cases[] = {
        {"position:absolute;margin-left:36pt;margin-top:18pt", {720, 360, 1440, 720}},
        {" left : 10px ; top:auto;width:1in;height:2.54cm", {150, 0, 1440, 1440}},
        {"font-family:'a;left:1pt' b;top:1pt", {0, 20, 1440, 720}},
        {"left:1pt;top:;left:2pt", {20, 0, 1440, 720}},
        {"left:100;Top:1pt", {0, 0, 1440, 720}},
        {"mso-position-horizontal:center;mso-position-horizontal-relative:margin", {3960, 0, 1440, 720}},
        {"left:1pt;mso-position-horizontal:bottom;mso-position-horizontal-relative:page", {-1420, 0, 1440, 720}},
        {"top:9pt;mso-position-vertical-relative:line", {0, 0, 1440, 720}},
    };
    for (const auto& [style, box] : cases) EXPECT_EQ(Box(OnlyPositioned(Pict(Rect(kSize + style)))), box) << style;
}

TEST(VmlStyle, GivesWrappingAndOrder) {
    // The bare 914400 is again EMU and gives 1440, and the sides not named fall back to 180 at the
    // left and 0 at the bottom.
    const auto header = OnlyPositioned(Pict(Rect(kSize + "mso-wrap-distance-top:9pt;mso-wrap-distance-right:914400", "",
                                                 "<w10:wrap type='topAndBottom'/>")));
    EXPECT_EQ(header.wrap, HostWrap::topAndBottom);
    EXPECT_EQ(Sides(header.distances), (Four{180, 180, 1440, 0}));

    std::string shapes;
    // The keys are ranks rather than the given indexes: 2 and 7 become 1 and 2. Negative indexes
    // get negative keys, but not in plain numeric order, as the neighbours -503316481 and
    // -503316480 end up on either side of -1.
    for (const char* index : {"7", "-503316481", "-1", "-503316480", "2"}) shapes += Rect(kSize + "z-index:" + index);
    const HostView host = ImportRuns(Pict(shapes));
    std::vector<int> keys;
    for (const auto& object : host.PositionedObjects()) keys.push_back(object.header.z_key);
    EXPECT_THAT(keys, ElementsAre(2, -1, -2, -3, 1));
}

// The suffix after the colour name is ignored. Inset values may be parted by commas or blanks: the
// empty first one falls back to 144, 1pt is 20 and -1pt is raised to 0. An unfilled shape keeps
// its colour and is made fully transparent instead. A v:fill child overrides filled='f', and an
// opacity of .25 leaves a transparency of 191 out of 255.
TEST(VmlShape, HasFillBorderAndInsets) {
    const HostDocInfoHead head = FrameHead("<v:oval style='" + kSize + "' fillcolor='red [3]' strokeweight='2pt'>" +
                                           TextBox("a", "inset=',1pt -1pt , 0'") + "</v:oval>");
    EXPECT_EQ(head.page_color, 0x0000FFU);
    EXPECT_EQ(head.frame_border, 40);
    EXPECT_EQ(Sides(head.margins), (Four{144, 20, 0, 0}));

    EXPECT_EQ(Sides(FrameHead(Rect(kSize, "", TextBox("a", "o:insetmode='auto'"))).margins), (Four{0, 0, 0, 0}));
    const std::string unfilled = Rect(kSize, "fillcolor='red' filled='f'");
    EXPECT_EQ(FrameHead(unfilled).page_color, 0x0000FFU);
    EXPECT_EQ(OnlyPositioned(Pict(unfilled)).transparency, 255);
    const std::string filled = Rect(kSize, "filled='f'", "<v:fill color='#0f0' opacity='.25'/>");
    EXPECT_EQ(FrameHead(filled).page_color, 0x00FF00U);
    EXPECT_EQ(OnlyPositioned(Pict(filled)).transparency, 191);
}

// Bare sizes of 72 and 36 are EMU and come to 0 twips. The offset of 107374182pt is 2147483640
// twips, which still fits in 32 bits, but adding the width of 1440 does not. The organisation
// chart is dropped with its content, whereas a canvas group is imported.
TEST(VmlShape, IsDroppedWhenItHasNoSizeOrIsNotContent) {
    for (const std::string& shape :
         {Rect("width:72;height:36"), Rect(kSize, "o:bullet='t'"), Rect(kSize, "id='_qn_ignore'", TextBox("a")),
          Rect(kSize + "left:107374182pt"), "<v:line style='" + kSize + "'/>",
          "<v:group editas='orgchart' style='" + kSize + "'>" + Rect("width:9;height:9") + "</v:group>"}) {
        const HostView host = ImportRuns(Pict(shape));
        EXPECT_EQ(host.Text(), "") << shape;
        EXPECT_TRUE(host.PositionedObjects().empty()) << shape;
    }
}

TEST(VmlShape, StandsInTheTextUnlessMovedOrWrapped) {
    // Only the first two stay in the text; a margin, a wrap element or a v:textbox without a shape
    // makes the object float. The name is what follows the prefix and number in the id.
    const HostView host =
        ImportRuns(Pict(Shape("id='_qn_id_1_Logo'", kImageData)) + Pict(Shape("", TextBox("box"))) +
                   Pict(Shape("", kImageData, "margin-left:1pt")) + Pict(Shape("", kImageData + "<w10:wrap/>")) +
                   Pict(TextBox("alone", "style='" + kSize + "'")));
    const auto objects = host.Objects();
    ASSERT_EQ(objects.size(), 2U);
    EXPECT_EQ(objects[0].name, "Logo");
    EXPECT_EQ(objects[0].header.width, 1440);
    EXPECT_EQ(DataOf(objects[0].payload), kPng);
    EXPECT_EQ(HostView(objects[1].payload).Text(), "box");
    ASSERT_EQ(host.PositionedObjects().size(), 3U);
    EXPECT_EQ(HostView(host.PositionedObjects()[2].payload).Text(), "alone");
}

// A frame of the host holds either text or a picture.
TEST(VmlShape, FilledWithAPictureShowsItUnlessItHasText) {
    // Only a fill of type frame turns the shape into a picture; the tiled one below leaves an
    // ordinary frame.
    const std::string fill = "<v:fill r:id='image' type='frame'/>";
    const std::string floating = "position:absolute;" + kSize;
    const HostView host = ImportRuns(Pict(Rect(floating, "", fill)) + Pict(Shape("", fill)) +
                                     Pict(Rect(floating, "", fill + TextBox("text"))) +
                                     Pict(Rect(floating, "", "<v:fill r:id='image' type='tile'/>")));
    ASSERT_EQ(host.Objects().size(), 1U);
    EXPECT_EQ(host.Objects()[0].header.kind, HostObjectKind::picture);
    EXPECT_EQ(DataOf(host.Objects()[0].payload), kPng);
    const auto objects = host.PositionedObjects();
    ASSERT_EQ(objects.size(), 3U);
    EXPECT_EQ(objects[0].header.kind, HostObjectKind::picture);
    EXPECT_EQ(DataOf(objects[0].payload), kPng);
    EXPECT_EQ(HostView(objects[1].payload).Text(), "text");
    EXPECT_EQ(objects[2].header.kind, HostObjectKind::frame);
}

// The image is only linked and has no data in the package, so the payload holds its address as
// text. The fallback's text must not appear beside it.
TEST(VmlShape, InAChoiceIsReadInsteadOfTheFallback) {
    const HostView host = ImportRuns("<w:r><mc:AlternateContent><mc:Choice Requires='v'><w:pict>" +
                                     Shape("", "<v:imagedata o:href='http://host/a.png'/>") +
                                     "</w:pict></mc:Choice><mc:Fallback><w:t>no</w:t></mc:Fallback>"
                                     "</mc:AlternateContent></w:r>");
    EXPECT_EQ(host.Text(), "\1\n");
    EXPECT_EQ(TextOf(host.Objects().at(0).payload), "http://host/a.png");
}

TEST(VmlShapeType, LendsItsKindLineAndPictureToEveryShape) {
    // The second type named box must not replace the first, whose line of 3pt is the 60 checked
    // below. Types are declared in the first w:pict but serve the later ones too. An empty text
    // box survives only through the kind of its type, so the shape with the unknown type is
    // dropped.
    const std::string types =
        "<v:shapetype id='box' o:spt='202' strokeweight='3pt'/><v:shapetype id='box'/>"
        "<v:shapetype id='logo'>" +
        kImageData + "</v:shapetype>";
    const HostView host =
        ImportRuns(Pict(types + Shape("type='#logo'", "")) + Pict(Shape("type='#logo'", "")) +
                   Pict(Shape("type='#box'", TextBox(""))) + Pict(Shape("type='#none'", TextBox(""))));
    const auto objects = host.Objects();
    ASSERT_EQ(objects.size(), 3U);
    EXPECT_EQ(DataOf(objects[0].payload), kPng);
    EXPECT_EQ(DataOf(objects[1].payload), kPng);
    EXPECT_EQ(HostView(objects[2].payload).Info().head.frame_border, 60);
}

// In a group, bare numbers are units of its coordinate space. The outer scale is 2000 / 20000 =
// 0.1, so the image lands at 20 + (11000 - 10000) * 0.1 = 120. The inner group lands at 1000, 500
// and, without a coordsize, is 1000 by 1000 units, which puts the rectangle at 20 + 1000 + 500 =
// 1520 and halves its height to 500.
TEST(VmlGroup, ScalesNestedGroupsAndImagesEvenInAHeader) {
    const std::string group =
        "<v:group editas='canvas' style='left:1pt;width:100pt;height:50pt' coordorigin='10000, 10000' "
        "coordsize='20000 10000'><v:group style='left:20000;top:15000;width:10000;height:5000'>" +
        Rect("left:500;top:0;width:500;height:1000") +
        "</v:group><v:image r:id='image' style='left:11000;top:12000;width:3000;height:4000'/></v:group>";
    const HostView host =
        Import(Docx("<w:p/><w:sectPr><w:headerReference w:type='default' r:id='head'/></w:sectPr>")
                   .Header("head", InParagraph(Pict(group)))
                   .Related("image", RelationshipType::image, "h.png", ContentKind::png, kPng, "head.xml"));
    const auto objects = host.Story(HeaderFooterKind::defaultHeader).PositionedObjects();
    ASSERT_EQ(objects.size(), 2U);
    EXPECT_EQ(Box(objects[0].header), (Four{1520, 500, 500, 500}));
    EXPECT_EQ(Box(objects[1].header), (Four{120, 200, 300, 400}));
    EXPECT_EQ(DataOf(objects[1].payload), kPng);
}

}  // namespace
}  // namespace qn::test
