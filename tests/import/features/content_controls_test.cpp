#include <gmock/gmock.h>

#include "base/vocabulary/names.h"
#include "support/fields.h"
#include "support/host_document.h"

namespace qn::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST(ContentControlImport, StoresThePropertiesAsTransitionalXml) {
    const std::string control = Sdt("t", TextRun("x"), "<w:alias w:val='abc'/><w:lock w:val='sdtContentLocked'/>");
    const HostView host = Import(Docx(InParagraph(control)).Strict(), QN_HOST_FIELDS);
    EXPECT_EQ(TextWithFields(host), "{SDTRUN|x}\n");
    EXPECT_EQ(host.RunWith("x").field_state, 3);

    const FieldInfo field = host.Fields().at(0);
    ASSERT_EQ(field.strings.size(), 2u);
    const std::string& xml = field.strings[1];
    EXPECT_EQ(field.data.size(), std::string("SDTRUN").size() + 1 + xml.size() + 2);
    EXPECT_THAT(xml, StartsWith("<w:sdt xmlns:"));
    EXPECT_THAT(xml, HasSubstr(R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"));
    EXPECT_THAT(xml, HasSubstr(R"(<w:alias w:val="abc"/>)"));
    EXPECT_THAT(xml, EndsWith("</w:sdtPr></w:sdt>"));

    EXPECT_EQ(TextWithFields(Import(Docx(InParagraph(control)))), "x\n");
}

TEST(ContentControlImport, StoresTheDefaultNamespaceInScope) {
    const std::string transitional = "xmlns=\"" + std::string(UriOf(Namespace::w)) + "\"";
    const std::string document = "<document " + transitional +
                                 "><body><p><sdt><sdtPr><tag val='t'/></sdtPr>"
                                 "<sdtContent><r><t>x</t></r></sdtContent></sdt></p></body></document>";
    for (const bool strict : {false, true}) {
        Docx docx;
        docx.Member("word/document.xml", document);
        if (strict) docx.Strict();
        const HostView host = Import(docx, QN_HOST_FIELDS);
        EXPECT_EQ(TextWithFields(host), "{SDTRUN|x}\n");
        EXPECT_EQ(host.Fields().at(0).strings.at(1),
                  "<sdt " + transitional + R"(><sdtPr><tag val="t"/></sdtPr></sdt>)");
    }
}

TEST(ContentControlImport, KeepsOnlyTheOutermostControlOrField) {
    const std::string link = "<w:hyperlink w:anchor='a'>" + Sdt("inner", TextRun("l")) + "</w:hyperlink>";
    const std::string inner = Sdt("inner", TextRun("i"), "<w:lock w:val='sdtLocked'/>");
    const HostView host =
        Import(Docx(Sdt("outer", InParagraph(inner + link + Bookmark(1, "b") + TextRun("x"))) +
                    InParagraph(link + Sdt("empty", "") + TextRun("y") + "<w:sdt><w:sdtPr/></w:sdt>")),
               QN_HOST_FIELDS);
    EXPECT_EQ(TextWithFields(host), "{SDTBLOCK|ilx\n}{anchor a|l}{SDTRUN|}y{SDTRUN|}\n");
    EXPECT_EQ(host.RunWith("i").field_state, 0);
    EXPECT_THAT(host.Fields().at(0).strings.at(1), Not(HasSubstr("inner")));
}

TEST(ContentControlImport, NamesTheLevelInTables) {
    const auto cell = [](const std::string& content) { return "<w:tc>" + content + "</w:tc>"; };
    const std::string table = "<w:tbl><w:tr>" + cell(Sdt("p", Paragraph("a"))) + Sdt("c", cell(Paragraph("b"))) +
                              "</w:tr>" + Sdt("r", "<w:tr>" + cell(Paragraph("c")) + cell(Paragraph("d")) + "</w:tr>") +
                              "</w:tbl>";
    EXPECT_EQ(TextWithFields(Import(Docx(table + Paragraph("e")), QN_HOST_FIELDS)),
              "{SDTBLOCK|a\n}{SDTCELL|b\n}{SDTROW|c\nd\n}e\n");
}

}  // namespace
}  // namespace qn::test
