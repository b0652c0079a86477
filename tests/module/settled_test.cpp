#include <gtest/gtest.h>

#include <cstdint>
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
using test::TextRun;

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

class Settles : public testing::TestWithParam<Settling> {};

TEST_P(Settles, AfterOneRoundTrip) {
    EXPECT_EQ(SecondTripChange(GetParam().docx, GetParam().host_flags), "");
}

std::vector<Settling> Documents() {
    return {
        {"NormalWithoutDefaults", Docx(Paragraph("Text")).Styles(R"(<w:docDefaults><w:pPrDefault/></w:docDefaults>
                        <w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)")},
        {"NormalWithoutWidowControl",
         Docx(Paragraph("Text"))
             .Styles(R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>
                          <w:pPr><w:widowControl w:val="0"/></w:pPr></w:style>)")},
        {"RunsThatDifferOnlyInTheirCharacterStyle",
         Docx("<w:p>" + TextRun("a") + TextRun("b", R"(<w:rStyle w:val="Quiet"/>)") + "</w:p>")
             .Styles(R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>
                        <w:style w:type="character" w:styleId="Quiet"><w:name w:val="Quiet"/>
                          <w:rPr><w:color w:val="auto"/></w:rPr></w:style>)")},
        {"CharacterStyleThatGivesNoFace",
         Docx(Paragraph("Text"))
             .Styles(R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Calibri"/></w:rPr></w:rPrDefault>
                        </w:docDefaults>
                        <w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/>
                          <w:rPr><w:rFonts w:ascii="Georgia"/></w:rPr></w:style>
                        <w:style w:type="character" w:styleId="Plain"><w:name w:val="Plain"/></w:style>)")},
        {"AutomaticTextOnADarkHighlight",
         Docx("<w:p>" + TextRun("x", R"(<w:highlight w:val="darkBlue"/>)") + "</w:p>")
             .Styles(
                 R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)")},
        {"RaisedByLessThanAHalfPoint",
         Docx("<w:p>" + TextRun("x", R"(<w:vertAlign w:val="superscript"/><w:sz w:val="2"/>)") + "</w:p>")
             .Styles(
                 R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)")},
        {"FieldWithoutResult",
         Docx("<w:p>" + FieldRuns("<w:b/>", " EQ x ") + TextRun("x") + "</w:p>")
             .Styles(
                 R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"),
         QN_HOST_FIELDS},
        {"AdjacentCheckBoxes",
         Docx("<w:p>" + FieldRuns("<w:b/>", " FORMCHECKBOX ", kCheckBox) +
              FieldRuns("<w:i/>", " FORMCHECKBOX ", kCheckBox) + TextRun("x") + "</w:p>")
             .Styles(
                 R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"),
         QN_HOST_FIELDS},
        {"OutlineLevelsOfStyles",
         Docx(Paragraph("A", R"(<w:pStyle w:val="H1"/>)") + Paragraph("B", R"(<w:pStyle w:val="H2"/>)") +
              Paragraph("C", R"(<w:pStyle w:val="H3"/>)"))
             .Styles(
                 R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)" +
                 HeadingStyle(1) + HeadingStyle(2) + HeadingStyle(3))
             .Numbering(R"(<w:abstractNum w:abstractNumId="0"><w:multiLevelType w:val="multilevel"/>)" +
                        OutlineLevel(0, "%1.") + OutlineLevel(1, "%1.%2") + OutlineLevel(2, "%1.%2.%3") +
                        R"(</w:abstractNum><w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num>)")},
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
