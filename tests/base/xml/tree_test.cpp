#include "base/xml/tree.h"

#include <gmock/gmock.h>

#include <string>

#include "base/error.h"

namespace qn {
namespace {

using testing::HasSubstr;

class XmlTreeTest : public testing::Test {
protected:
    // What follows the root's start tag.
    std::string Finish() {
        tree_.Finish();
        return written_.substr(written_.find('>', written_.find("<w:body")) + 1);
    }

    std::string written_;
    XmlTree tree_{[this](std::string_view markup) { written_ += markup; }, Namespace::w, Element::body};
    const CXmlNode root_ = tree_.Root();
};

TEST_F(XmlTreeTest, WritesElementsInTreeOrderWhateverTheOrderOfAdding) {
    const CXmlNode first = root_.AddChild(Element::p);
    root_.AddChild(Element::t).SetText(u" a ");
    first.AddVal(Element::sz, -2).SetAttr(Attribute::w, 4294967295u);
    tree_.Finish();
    EXPECT_EQ(written_,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<w:body xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">\n"
              "\t<w:p>\n\t\t<w:sz w:val=\"-2\" w:w=\"4294967295\"/>\n\t</w:p>\n\t<w:t> a </w:t>\n</w:body>");
}

TEST_F(XmlTreeTest, AnAttributeSetLateJoinsTheOthersAndANamespaceIsDeclaredOnceOnAnElement) {
    const CXmlNode first = root_.AddChild(Element::ind).SetAttr(Attribute::left, "x w:val=").SetAttr(Attribute::val, 1);
    root_.AddVal(Element::jc, 2);
    first.SetAttr(Attribute::right, 3);
    root_.AddChild(Element::hyperlink)
        .SetAttr(Namespace::r, Attribute::id, "a")
        .SetAttr(Attribute::id, "b")
        .SetAttr(Namespace::r, Attribute::embed, "c");
    EXPECT_EQ(Finish(),
              "\n\t<w:ind w:left=\"x w:val=\" w:val=\"1\" w:right=\"3\"/>\n\t<w:jc w:val=\"2\"/>"
              "\n\t<w:hyperlink xmlns:r=\"" +
                  std::string(UriOf(Namespace::r)) + "\" r:id=\"a\" w:id=\"b\" r:embed=\"c\"/>\n</w:body>");
}

TEST_F(XmlTreeTest, AnAttributeSetTwiceFails) {
    if (!XmlTree::kChecksRepeatedAttributes)
        GTEST_SKIP() << "an optimised build does not look for an attribute set twice";
    const CXmlNode first = root_.AddChild(Element::ind).SetAttr(Attribute::left, "x w:val=").SetAttr(Attribute::val, 1);
    const CXmlNode second = root_.AddVal(Element::jc, 2);
    EXPECT_THROW(first.SetAttr(Attribute::val, 3), CFError);
    EXPECT_THROW(second.SetAttr(Attribute::val, 4), CFError);
}

TEST_F(XmlTreeTest, EscapesMarkupAndDropsWhatXmlForbids) {
    const std::u16string text = {u'<',   u'&',   u'>',   u'"',   9,    10,     13,     0,      7,
                                 0xFFFE, 0xFFFF, 0xDC00, 0xD800, 0xE9, 0x20AC, 0xD83D, 0xDE00, 0xD800};
    root_.AddVal(Element::t, text).SetText(text);
    EXPECT_EQ(Finish(),
              "\n\t<w:t w:val=\"&lt;&amp;&gt;&quot;&#9;&#10;&#13;\u00E9\u20AC\U0001F600\">"
              "&lt;&amp;&gt;\"\t\n&#13;\u00E9\u20AC\U0001F600</w:t>\n</w:body>");
}

// Long plain stretches are written a group of characters at a time; what stands in or between them is as above.
TEST_F(XmlTreeTest, EscapesALongTextAsItsCharactersOneByOne) {
    struct Case {
        std::u16string text;
        std::string attribute;
        std::string content;
    };
    const std::vector<Case> cases = {
        {u"abcdefghijklmnop", "abcdefghijklmnop", "abcdefghijklmnop"},
        {u"abcdefgh<ijklmnop>", "abcdefgh&lt;ijklmnop&gt;", "abcdefgh&lt;ijklmnop&gt;"},
        {u"abcdefg&hijklmno\"", "abcdefg&amp;hijklmno&quot;", "abcdefg&amp;hijklmno\""},
        {u"abcdefgh\x1Fijklmno\x7F", "abcdefghijklmno\x7F", "abcdefghijklmno\x7F"},
        {u"abcdefgh\tijklmno\n", "abcdefgh&#9;ijklmno&#10;", "abcdefgh\tijklmno\n"},
        {u"abcdefg\u00E9hijklmn\u20AC", "abcdefg\u00E9hijklmn\u20AC", "abcdefg\u00E9hijklmn\u20AC"},
        {u"abcdefg\x80hijklmno", "abcdefg\xC2\x80hijklmno", "abcdefg\xC2\x80hijklmno"},
        {u"1234567\U0001F60089abcdefgh", "1234567\U0001F60089abcdefgh", "1234567\U0001F60089abcdefgh"},
        {u"1234567\xD83D"
         u"abcdefgh\xFFFE",
         "1234567abcdefgh", "1234567abcdefgh"},
    };
    std::string expected;
    for (const Case& each : cases) {
        root_.AddVal(Element::t, each.text).SetText(each.text);
        expected += "\n\t<w:t w:val=\"" + each.attribute + "\">" + each.content + "</w:t>";
    }
    EXPECT_EQ(Finish(), expected + "\n</w:body>");
}

TEST_F(XmlTreeTest, OnlyChildElementsKeepAnElementFromBeingDropped) {
    EXPECT_EQ(root_.DropIfEmpty(), root_);
    const CXmlNode run = root_.AddChild(Element::r);
    const CXmlNode middle = root_.AddVal(Element::rPr, 1);
    root_.AddChild(Element::br);
    EXPECT_FALSE(run.AddChild(Element::rPr).DropIfEmpty());
    EXPECT_FALSE(middle.DropIfEmpty());
    EXPECT_EQ(root_.ChildCount(), 2u);
    EXPECT_EQ(Finish(), "\n\t<w:r/>\n\t<w:br/>\n</w:body>");
}

TEST_F(XmlTreeTest, DeclaresAForeignNamespaceOnEachOutermostUse) {
    root_.AddChild(Namespace::a, Element::graphic)
        .AddChild(Namespace::pic, Element::pic)
        .AddChild(Namespace::a, Element::blip)
        .SetAttr(Namespace::r, Attribute::embed, "x");
    root_.AddChild(Namespace::a, Element::off).SetAttr(Attribute::x, 0);
    const auto declaration = [](Namespace ns) {
        return " xmlns:" + std::string(PrefixOf(ns)) + "=\"" + std::string(UriOf(ns)) + '"';
    };
    EXPECT_EQ(Finish(), "\n\t<a:graphic" + declaration(Namespace::a) + ">\n\t\t<pic:pic" + declaration(Namespace::pic) +
                            ">\n\t\t\t<a:blip" + declaration(Namespace::r) + " r:embed=\"x\"/>\n\t\t</pic:pic>" +
                            "\n\t</a:graphic>\n\t<a:off" + declaration(Namespace::a) + " x=\"0\"/>\n</w:body>");
}

TEST_F(XmlTreeTest, IndentationStopsGrowing) {
    CXmlNode node = root_;
    for (int depth = 1; depth < 300; ++depth) node = node.AddChild(Element::p);
    node.AddChild(Element::t);
    EXPECT_THAT(Finish(), HasSubstr('\n' + std::string(254, '\t') + "<w:t/>"));
}

TEST_F(XmlTreeTest, OpacityIsTheComplementOfTransparency) {
    for (const std::uint32_t transparency : {0u, 51u, 300u}) root_.AddChild(Element::fill).SetOpacity(transparency);
    EXPECT_EQ(Finish(), "\n\t<w:fill/>\n\t<w:fill opacity=\"0.8\"/>\n\t<w:fill opacity=\"0\"/>\n</w:body>");
}

TEST_F(XmlTreeTest, FlushedContentReachesTheSinkAndItsAncestorsStayOpen) {
    const CXmlNode content = root_.AddChild(Element::sdt).AddChild(Element::sdtContent);
    std::string expected = "\n\t<w:sdt>\n\t\t<w:sdtContent>";
    for (int number = 0; number < 5000; ++number) {
        content.AddVal(Element::p, number);
        content.FlushContent();
        expected += "\n\t\t\t<w:p w:val=\"" + std::to_string(number) + "\"/>";
    }
    EXPECT_THAT(written_, HasSubstr("w:val=\"1000\""));
    EXPECT_THROW(content.SetAttr(Attribute::val, 1), CFError);
    root_.AddChild(Element::sectPr);
    EXPECT_EQ(Finish(), expected + "\n\t\t</w:sdtContent>\n\t</w:sdt>\n\t<w:sectPr/>\n</w:body>");
}

TEST_F(XmlTreeTest, AnElementThatAnotherFollowsIsNotFlushed) {
    const CXmlNode open = root_.AddChild(Element::sdt);
    open.AddChild(Element::p);
    root_.AddVal(Element::sectPr, 1);
    open.FlushContent();
    open.AddVal(Element::tbl, 2);
    EXPECT_EQ(Finish(),
              "\n\t<w:sdt>\n\t\t<w:p/>\n\t\t<w:tbl w:val=\"2\"/>\n\t</w:sdt>\n\t<w:sectPr w:val=\"1\"/>\n</w:body>");
}

}  // namespace
}  // namespace qn
