/*
 * Imports small DrawingML documents built from strings and checks the host objects that come out:
 * text boxes, bare rectangles, picture fills and groups. The helpers wrap shape markup in a
 * graphic, Anchor or Inline places it, and Import or ImportRuns yields a HostView. Anchored
 * drawings are then read from PositionedObjects and inline ones from Objects, and the payload of a
 * frame is opened as a HostView of its own. Expected lengths are in twips while the attributes
 * written out by hand are in EMU, 635 to the twip.
 */
#include <vector>

#include "import/features/drawings/drawing_markup.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

// Expected colours keep red in the lowest byte, so this FF0000 comes back as 0x0000FF.
const std::string kRedFill = "<a:solidFill><a:srgbClr val='FF0000'/></a:solidFill>";

// The properties argument takes fill, line and transform, while more takes siblings of these such
// as wps:bodyPr or wps:style.
std::string Shape(std::string_view text, const std::string& properties = "", const std::string& more = "") {
    return Graphic(Namespace::wps, Wsp(text, properties, more));
}

// Kept apart from Group because a nested wpg:grpSp has the same content as the outer wpg:wgp.
std::string GroupContent(const std::string& transform, const std::string& members) {
    return "<wpg:grpSpPr>" + transform + "</wpg:grpSpPr>" + members;
}

std::string Group(const std::string& transform, const std::string& members) {
    return Graphic(Namespace::wpg, "<wpg:wgp>" + GroupContent(transform, members) + "</wpg:wgp>");
}

// Goes inside the transform of a group and sets the coordinate system in which its members give
// their own positions and sizes.
std::string ChildSpace(int x, int y, int width, int height) {
    return Offset("a:chOff", x, y) + Extent("a:chExt", width, height);
}

// Boxes come in the order of PositionedObjects, so the expected lists depend on order as well as
// on values.
std::vector<Four> Boxes(const StoryView& story) {
    std::vector<Four> boxes;
    for (const auto& object : story.PositionedObjects()) boxes.push_back(Box(object.header));
    return boxes;
}

// The border is 13335 / 635 = 21 twips wide and lies around the 2000 by 1000 shape: the box grows
// by 21 each way and its origin moves out by half of that, rounded down to 10. Each inset is read
// by itself: 190500 gives 300, a negative one becomes 0, and an unreadable or absent one falls
// back to 144 at the side or 72 at the bottom.
TEST(TextBox, BecomesANestedDocumentWithTheStyles) {
    const std::string line = "<a:ln w='13335'>" + kRedFill + "</a:ln>";
    const std::string body = "<wps:bodyPr lIns='190500' tIns='-5000' rIns='bad'/>";
    const HostView host =
        Import(Docx(InParagraph(Anchor(Shape("inside", kRedFill + line, body))))
                   .Styles("<w:style w:type='paragraph' w:styleId='A'><w:name w:val='A'/></w:style>"));
    const auto object = host.PositionedObjects().at(0);
    EXPECT_EQ(object.header.kind, HostObjectKind::frame);
    EXPECT_EQ(Box(object.header), (Four{-10, -10, 2021, 1021}));

    const HostView frame(object.payload);
    EXPECT_EQ(frame.Text(), "inside");
    EXPECT_EQ(Sides(frame.Info().head.margins), (Four{300, 0, 144, 72}));
    EXPECT_EQ(frame.Info().head.page_color, 0x0000FFU);
    EXPECT_EQ(frame.Info().head.frame_border, 21);
    EXPECT_EQ(frame.StyleNames(), host.StyleNames());
    EXPECT_TRUE(frame.Document().sections.empty());
}

TEST(TextBox, ThemeStyleGivesOnlyWhatTheShapeDoesNot) {
    // phClr stands for the colour given in the reference to the theme, so the fill below turns
    // into the blue of a:fillRef.
    const std::string placeholder = "<a:solidFill><a:schemeClr val='phClr'/></a:solidFill>";
    const std::string theme = "<a:themeElements><a:fmtScheme><a:fillStyleLst>" + placeholder +
                              "</a:fillStyleLst><a:lnStyleLst><a:ln w='25400'>" + placeholder +
                              "</a:ln></a:lnStyleLst><a:bgFillStyleLst><a:noFill/></a:bgFillStyleLst>"
                              "</a:fmtScheme></a:themeElements>";
    // Index 1 picks the first theme entry, with a line of 25400 / 635 = 40; 1000 gives no fill
    // colour, and 1001 picks the first background fill, here a:noFill. Settings are merged one by
    // one: a line with a colour but no width still takes 40 from the theme. Without a theme line,
    // an absent a:ln gives 15, but one with only a colour gives 0. An alpha of 50 percent becomes
    // a transparency of 128.
    const struct {
        std::string properties, line_index, fill_index;
        std::uint32_t fill;
        int transparency, border;
    } cases[] = {
        {"", "1", "1", 0xFF0000, 0, 40},
        {"", "0", "1000", kHostNoColor, 0, 15},
        {"", "2", "1001", kHostNoColor, 255, 15},
        {kRedFill + "<a:ln w='6350'/>", "1", "1", 0x0000FF, 0, 10},
        {"<a:noFill/><a:ln><a:noFill/></a:ln>", "1", "1", kHostNoColor, 255, 0},
        {"<a:gradFill/><a:ln>" + kRedFill + "</a:ln>", "1", "1", kHostNoColor, 0, 40},
        {"<a:solidFill><a:srgbClr val='FF0000'><a:alpha val='50000'/></a:srgbClr></a:solidFill><a:ln>" + kRedFill +
             "</a:ln>",
         "0", "0", 0x0000FF, 128, 0},
    };
    for (const auto& [properties, line_index, fill_index, fill, transparency, border] : cases) {
        // Several cases have empty properties, so the fill index is added to tell them apart in a
        // failure.
        SCOPED_TRACE(properties + fill_index);
        const std::string style = "<wps:style><a:lnRef idx='" + line_index + "'/><a:fillRef idx='" + fill_index +
                                  "'><a:srgbClr val='0000FF'/></a:fillRef></wps:style>";
        const HostView host = Import(Docx(InParagraph(Anchor(Shape("a", properties, style)))).Theme(theme));
        const auto object = host.PositionedObjects().at(0);
        EXPECT_EQ(object.header.transparency, transparency);
        EXPECT_EQ(HostView(object.payload).Info().head.page_color, fill);
        EXPECT_EQ(HostView(object.payload).Info().head.frame_border, border);
    }
}

// Each inline object leaves one \1 in the text, and Objects lists pictures and text boxes together
// in that order. The floating picture leaves none: its anchor 7 is the position just after the b,
// counting the first paragraph as five characters and its mark.
TEST(TextBox, InlineOneTakesItsPlaceAmongThePictures) {
    const HostView host = Import(WithImage(InParagraph(Inline(Picture()) + TextRun("a") +
                                                       Inline("<wp:docPr id='1' name='Box'/>" + Shape("one")) +
                                                       Inline(Shape("two", "<a:noFill/>")) + Inline(Picture())) +
                                           InParagraph(TextRun("b") + Anchor(Picture()))));
    EXPECT_EQ(host.Text(), "\1a\1\1\1\nb\n");
    const auto objects = host.Objects();
    ASSERT_EQ(objects.size(), 4U);
    EXPECT_EQ(HostView(objects[1].payload).Text(), "one");
    EXPECT_EQ(objects[1].name, "Box");
    EXPECT_EQ(objects[1].header.width, 1440);
    EXPECT_EQ(HostView(objects[2].payload).Text(), "two");
    EXPECT_EQ(objects[2].extension.transparency, 255);
    EXPECT_EQ(objects[3].header.kind, HostObjectKind::picture);
    EXPECT_EQ(host.PositionedObjects().at(0).header.anchor, 7);
    EXPECT_EQ(host.PositionedObjects().at(0).header.z_key, 1);
}

// The alternate content holds the same box twice, so the count of one object shows that the choice
// and the fallback are not both imported. Each form has to work with the transitional and with the
// strict namespaces.
TEST(TextBox, KeepsItsTextInBothNamespacesOfWordprocessingMl) {
    const std::string drawing =
        "<w:drawing><wp:anchor>" + Extent("wp:extent", 2000, 1000) + Shape("box") + "</wp:anchor></w:drawing>";
    const std::string vml = "<w:pict><v:rect style='width:72pt;height:36pt'><v:textbox>" + TextBoxContent("box") +
                            "</v:textbox></v:rect></w:pict>";
    const std::string runs[] = {
        "<w:r>" + drawing + "</w:r>",
        "<w:r>" + vml + "</w:r>",
        "<w:r><mc:AlternateContent><mc:Choice Requires='wps'>" + drawing + "</mc:Choice><mc:Fallback>" + vml +
            "</mc:Fallback></mc:AlternateContent></w:r>",
    };
    for (const std::string& run : runs) {
        for (const bool strict : {false, true}) {
            Docx docx(InParagraph(TextRun("a") + run));
            if (strict) docx.Strict();
            const HostView host = Import(docx);
            EXPECT_EQ(host.Text(), "a\n") << run << strict;
            ASSERT_EQ(host.PositionedObjects().size(), 1U) << run << strict;
            EXPECT_EQ(HostView(host.PositionedObjects()[0].payload).Text(), "box") << run << strict;
        }
    }
}

// The two anchored drawings inside the box are dropped altogether: they appear neither in the
// frame nor, as the count of one shows, beside it in the host document.
TEST(TextBox, HoldsInlinePicturesButNoFrames) {
    const std::string content = InParagraph(Inline(Picture()) + Anchor(Picture()) + Anchor(Shape("deeper")));
    const HostView host = ImportRuns(Anchor(Graphic(
        Namespace::wps, "<wps:wsp><wps:txbx><w:txbxContent>" + content + "</w:txbxContent></wps:txbx></wps:wsp>")));
    ASSERT_EQ(host.PositionedObjects().size(), 1U);
    const HostView frame(host.PositionedObjects()[0].payload);
    EXPECT_EQ(DataOf(frame.Objects().at(0).payload), kPng);
    EXPECT_TRUE(frame.PositionedObjects().empty());
}

TEST(TextBox, LinksReachTheMarkThatABookmarkSharesWhereverItLies) {
    // Both bookmarks start at the same place and share one mark, which carries the name of the
    // first. A link to the second must therefore be written with the first name: 2 becomes 1, and
    // 4 becomes 3.
    const auto bookmarks = [](const std::string& first, const std::string& second) {
        return "<w:bookmarkStart w:id='" + first + "' w:name='" + first + "'/><w:bookmarkStart w:id='" + second +
               "' w:name='" + second + "'/>";
    };
    const auto link = [](const std::string& anchor) {
        return "<w:hyperlink w:anchor='" + anchor + "'>" + TextRun("to " + anchor) + "</w:hyperlink>";
    };
    // The body links into the text box, which links into the footer, which is read last.
    const std::string content = InParagraph(bookmarks("1", "2") + link("4"));
    const std::string body =
        InParagraph(link("2") + Anchor(Graphic(Namespace::wps, "<wps:wsp><wps:txbx><w:txbxContent>" + content +
                                                                   "</w:txbxContent></wps:txbx></wps:wsp>")));
    const HostView host = Import(Docx(body + "<w:sectPr><w:footerReference w:type='default' r:id='f'/></w:sectPr>")
                                     .Footer("f", InParagraph(bookmarks("3", "4") + TextRun("y"))));
    // A link can be met before its target has been read, so its name can be settled only once the
    // body, the box and the footer are all known.
    ASSERT_EQ(host.Fields().size(), 1U);
    EXPECT_EQ(host.Fields()[0].Text(), u"1");
    // The box holds two fields: the mark shared by its bookmarks, and the link to the footer.
    const auto box = HostView(host.PositionedObjects().at(0).payload).Fields();
    ASSERT_EQ(box.size(), 2U);
    EXPECT_EQ(box[0].Text(), u"1");
    EXPECT_EQ(box[1].kind, HostFieldKind::anchorLink);
    EXPECT_EQ(box[1].Text(), u"3");
}

// The ellipse between the two rectangles is dropped, so index 1 is the second rectangle. An empty
// frame also gets no insets, in contrast to the 144 and 72 that a box with text falls back to.
TEST(Shape, OnlyARectangleSurvivesWithoutText) {
    const auto shape = [](const std::string& preset) {
        return Anchor(
            Graphic(Namespace::wps, "<wps:wsp><wps:spPr><a:prstGeom prst='" + preset + "'/></wps:spPr></wps:wsp>"));
    };
    const HostView host = ImportRuns(shape("rect") + shape("ellipse") + shape("rect"));
    ASSERT_EQ(host.PositionedObjects().size(), 2U);
    const HostView frame(host.PositionedObjects()[1].payload);
    EXPECT_EQ(frame.Text(), "");
    EXPECT_EQ(frame.Block().char_formats.at(0).height, -10);
    EXPECT_EQ(Sides(frame.Info().head.margins), (Four{0, 0, 0, 0}));
}

// A frame of the host holds either text or a picture.
TEST(Shape, FilledWithAPictureShowsItUnlessItHasText) {
    const std::string fill = "<a:blipFill><a:blip r:embed='image'/><a:stretch><a:fillRect/></a:stretch></a:blipFill>";
    const auto filled = [&fill](const std::string& transform) {
        return "<wps:wsp><wps:spPr>" + transform + "<a:prstGeom prst='rect'/>" + fill + "</wps:spPr></wps:wsp>";
    };
    // The first two shapes have no transform and take their size from the anchor or the inline,
    // while the group member uses its own. The last one has text as well, so it stays a frame and
    // its picture fill is not shown.
    const HostView host = ImportRuns(
        Anchor(Graphic(Namespace::wps, filled(""))) + Inline(Graphic(Namespace::wps, filled(""))) +
        Anchor(Group(Xfrm(0, 0, 2000, 1000), filled(Xfrm(100, 200, 500, 300)))) + Anchor(Shape("text", fill)));
    ASSERT_EQ(host.Objects().size(), 1U);
    EXPECT_EQ(host.Objects()[0].header.kind, HostObjectKind::picture);
    EXPECT_EQ(DataOf(host.Objects()[0].payload), kPng);
    const auto objects = host.PositionedObjects();
    ASSERT_EQ(objects.size(), 3U);
    EXPECT_EQ(Box(objects[0].header), (Four{0, 0, 2000, 1000}));
    EXPECT_EQ(Box(objects[1].header), (Four{100, 200, 500, 300}));
    for (const std::size_t picture : {0U, 1U}) {
        EXPECT_EQ(objects[picture].header.kind, HostObjectKind::picture) << picture;
        EXPECT_EQ(DataOf(objects[picture].payload), kPng) << picture;
    }
    EXPECT_EQ(objects[2].header.kind, HostObjectKind::frame);
    EXPECT_EQ(HostView(objects[2].payload).Text(), "text");
}

// The outer child space of 1000 by 500 starts at 100, 100 and is drawn at 2000 by 1000, so the
// scale is 2. The box at 100, 200 lands at 0, 200, and the position of 50, 70 makes that 50, 270.
// The inner group lands at 1000, 600 with a size of 800 by 400, a scale of 20 for its own space.
// Its picture is 20, 10 from that origin, which gives 1000 + 400 + 50 = 1450 and 600 + 200 + 70 =
// 870.
TEST(Group, ScalesItsMembersFromItsChildSpace) {
    const std::string inner = "<wpg:grpSp>" +
                              GroupContent(Xfrm(600, 400, 400, 200, ChildSpace(10, 10, 40, 20)),
                                           Pic("<pic:spPr>" + Xfrm(30, 20, 20, 10) + "</pic:spPr>")) +
                              "</wpg:grpSp>";
    const HostView host = ImportRuns(Anchor(
        Position("H", "column", "50") + Position("V", "paragraph", "70") + "<wp:wrapNone/>" +
        Group(Xfrm(0, 0, 2000, 1000, ChildSpace(100, 100, 1000, 500)), Wsp("a", Xfrm(100, 200, 500, 250)) + inner)));
    EXPECT_THAT(Boxes(host), ElementsAre(Four{50, 270, 1000, 500}, Four{1450, 870, 400, 200}));
    EXPECT_EQ(HostView(host.PositionedObjects()[0].payload).Text(), "a");
    EXPECT_EQ(DataOf(host.PositionedObjects()[1].payload), kPng);
}

// With no a:chOff and a:chExt the scale is 1 and the origin 0, even when the group has no
// transform at all.
TEST(Group, WithoutAChildSpaceMeasuresMembersLikeItself) {
    for (const std::string& transform : {Xfrm(0, 0, 2000, 1000), std::string()}) {
        const HostView host = ImportRuns(Anchor("<wp:wrapNone/>" + Group(transform, Wsp("a", Xfrm(10, 20, 900, 800)))));
        EXPECT_THAT(Boxes(host), ElementsAre(Four{10, 20, 900, 800}));
    }
}

// The second member reaches to 1900 + 600 = 2500, beyond the group's width of 2000, and it is this
// edge that is aligned: 8760 + 600 = 9360, the right margin. The first member's distances are
// widened to cover the group's own 2000 by 1000 box: 180 + 100 at the left, 10 + 200 at the top,
// 180 + 1400 at the right and 500 at the bottom. The second member has no wrapping, so the text is
// not pushed away twice.
TEST(Group, WrapsThroughItsFirstMemberAndAlignsByItsWholeBox) {
    const HostView host = ImportRuns(
        Anchor(Position("H", "margin", "right") + "<wp:wrapTopAndBottom distT='6350'/>" +
               Group(Xfrm(0, 0, 2000, 1000), Wsp("a", Xfrm(100, 200, 500, 300)) + Wsp("b", Xfrm(1900, 0, 600, 300)))));
    EXPECT_THAT(Boxes(host), ElementsAre(Four{6960, 200, 500, 300}, Four{8760, 0, 600, 300}));
    const auto objects = host.PositionedObjects();
    EXPECT_EQ(objects[0].header.wrap, HostWrap::topAndBottom);
    EXPECT_EQ(Sides(objects[0].header.distances), (Four{280, 210, 1580, 500}));
    EXPECT_EQ(objects[1].header.wrap, HostWrap::none);
    EXPECT_EQ(Sides(objects[1].header.distances), (Four{0, 0, 0, 0}));
}

// No \1 is left in the text, as the group becomes several floating objects. Here the second member
// wraps too, unlike in an anchored group.
TEST(Group, InlineOneFloatsWithTheTextAroundItsMembers) {
    const HostView host = ImportRuns(Inline(Group("", Repeat(Wsp("a", Xfrm(0, 0, 500, 300)), 2))));
    EXPECT_EQ(host.Text(), "");
    EXPECT_EQ(host.PositionedObjects().at(1).header.wrap, HostWrap::square);
}

TEST(Group, HiddenLateOrOutOfRangeTakesOnlyItsOwnMembersAway) {
    const std::string member = Wsp("kept", Xfrm(0, 0, 500, 300));
    // The hidden mark follows the members it applies to, so they have to be taken back after they
    // were read. The offset of the far box is 2 to the power of 32, which would pass for 0 if cut
    // to 32 bits. A child space of a single unit scales the last group's member out of range. The
    // plain member after all these must still be imported.
    const std::string others = "<wpg:grpSp>" + member + member + "<wpg:cNvPr id='2' hidden='1'/></wpg:grpSp>" +
                               Wsp("far", Xfrm(4294967296, 0, 500, 300)) + "<wpg:grpSp>" +
                               GroupContent(Xfrm(0, 0, 3000000, 300, "<a:chExt cx='1' cy='1'/>"), member) +
                               "</wpg:grpSp>";
    EXPECT_THAT(Boxes(ImportRuns(Anchor("<wp:wrapNone/>" + Group("", others + member)))),
                ElementsAre(Four{0, 0, 500, 300}));
}

TEST(Group, BehindTheTextStacksEachMemberByItsOwnWrapping) {
    // Only the first member wraps, so it gets the positive key 1 and the second goes behind the
    // text with -1. The last picture has the lowest relativeHeight but the highest key, because
    // drawings marked behindDoc rank below those that are not.
    const std::string group =
        "<wp:wrapSquare/>" + Group(Xfrm(0, 0, 2000, 1000), Repeat(Wsp("a", Xfrm(0, 0, 500, 300)), 2));
    const HostView host = ImportRuns(Anchor(group, "relativeHeight='5' behindDoc='1'") +
                                     Anchor("<wp:wrapSquare/>" + Picture(), "relativeHeight='9' behindDoc='1'") +
                                     Anchor(Picture(), "relativeHeight='1' behindDoc='0'"));
    std::vector<int> keys;
    for (const auto& object : host.PositionedObjects()) keys.push_back(object.header.z_key);
    // The first member carries the group's wrapping, and so comes before the text as a picture that wraps does.
    EXPECT_THAT(keys, ElementsAre(1, -1, 2, 3));
}

TEST(Group, NestsAHundredDeep) {
    // The outer wpg:wgp counts as the first level, hence depth - 1 nested groups. Beyond a hundred
    // levels the content is dropped, and the depth of 50000 checks that such input is still
    // handled without exhausting the stack.
    const auto members_at_depth = [](std::size_t depth) {
        const std::string nested =
            Repeat("<wpg:grpSp>", depth - 1) + Wsp("a", Xfrm(0, 0, 500, 300)) + Repeat("</wpg:grpSp>", depth - 1);
        return ImportRuns(Anchor(Group("", nested))).PositionedObjects().size();
    };
    EXPECT_EQ(members_at_depth(100), 1U);
    EXPECT_EQ(members_at_depth(101), 0U);
    EXPECT_EQ(members_at_depth(50000), 0U);
}

}  // namespace
}  // namespace qn::test
