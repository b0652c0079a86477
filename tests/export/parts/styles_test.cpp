/*
 * Exports documents with hand-made style records and checks the styles part: what a style states
 * beside its base, which ids it gets and which base it names. Host records refer to one another by
 * position, counted from 1 in the order of the Style calls, whereas the part refers by id. Adding
 * or moving a Style call therefore shifts the meaning of next, based_on and paragraph_style.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/host_document.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

Markup WriteStyles(const HostBuilder& document) {
    return Export(document.Build()).Xml("word/styles.xml");
}

// One entry for each style in the order written; a style without w:basedOn gives an empty string,
// so positions still match.
std::vector<std::string> Bases(const Markup& styles) {
    std::vector<std::string> bases;
    for (const Markup& style : styles.All("w:style")) bases.push_back(style.First("w:basedOn").Attr("w:val"));
    return bases;
}

TEST(StylesPart, WritesEachStyleRelativeToItsBase) {
    HostBuilder document("x");
    document.Style("Normal");
    HostStyleRecord& heading = document.Style("heading 1");
    heading.font.weight = 700;
    heading.paragraph.space_before = 240;
    heading.next = 1;
    HostStyleRecord& strong = document.Style("Big", HostStyleKind::character);
    strong.property_mask = HostStyleRecord::kSize;
    // Style 2 is heading 1, a paragraph style, so the character style is written without
    // w:basedOn.
    strong.based_on = 2;

    const Markup part = WriteStyles(document);
    ASSERT_THAT(part.Names(), ElementsAre("w:docDefaults", "w:latentStyles", "w:style", "w:style", "w:style"));
    EXPECT_EQ(part.First("w:rPrDefault").Content(), R"(<w:rPr><w:rFonts w:ascii="Arial"/><w:sz w:val="24"/></w:rPr>)");
    EXPECT_THAT(part.Values("w:style", "w:default"), ElementsAre("1", "", ""));
    const std::vector<Markup> styles = part.All("w:style");
    EXPECT_EQ(styles[0].First("w:next").Attr("w:val"), "Normal");
    EXPECT_THAT(styles[0].First("w:rPr").Content().Names(),
                ElementsAre("w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:strike", "w:color", "w:sz", "w:szCs",
                            "w:shd", "w:rtl", "w:lang"));
    // Only what differs from Normal appears: the space before and the weight of 700, written as
    // bold.
    EXPECT_EQ(styles[1], R"(<w:style w:type="paragraph" w:styleId="heading 1"><w:name w:val="heading 1"/>)"
                         R"(<w:basedOn w:val="Normal"/><w:next w:val="Normal"/><w:qFormat/>)"
                         R"(<w:pPr><w:spacing w:before="240"/></w:pPr><w:rPr><w:b/><w:bCs/></w:rPr></w:style>)");
    EXPECT_EQ(styles[2].Content(),
              R"(<w:name w:val="Big"/><w:qFormat/><w:rPr><w:sz w:val="20"/><w:szCs w:val="20"/><w:rtl w:val="off"/>)"
              R"(<w:lang w:val="x-none" w:eastAsia="x-none" w:bidi="x-none"/></w:rPr>)");
}

TEST(StylesPart, GivesEveryStyleAnIdOfItsOwnBeforeAnyIsReferredTo) {
    BlockBuilder block;
    // Style 5 is the second A, whose id is A1.
    block.paragraph_style = 5;
    HostBuilder document(block.Text("x"));
    document.Style("Normal", HostStyleKind::character);
    // Refers to a style created later, so ids must be settled before the first style is written.
    document.Style("Normal").next = 3;
    for (const char* name : {"Normal", "A", "A", "A\x01", ""}) document.Style(name);

    const WrittenPackage package = Export(document.Build());
    const Markup styles = package.Xml("word/styles.xml");
    // The paragraph style Normal keeps the plain id although a character style comes before it.
    // Others append 1 until the id is free. The control character is dropped, so that name becomes
    // A, then A1, then A11.
    EXPECT_THAT(styles.Values("w:style", "w:styleId"),
                ElementsAre("Normal1", "Normal", "Normal11", "A", "A1", "A11", "1"));
    EXPECT_EQ(styles.Values("w:next").front(), "Normal11");
    EXPECT_EQ(styles.Values("w:name")[2], "Normal");
    EXPECT_THAT(package.Body().Values("w:pStyle"), ElementsAre("A1"));
}

TEST(StylesPart, ManyStylesOfOneNameKeepShortIds) {
    HostBuilder document("x");
    // Appending a 1 for each clash would make the last id 200 characters long.
    for (int i = 0; i < 200; ++i) document.Style("A");
    const std::vector<std::string> ids = WriteStyles(document).Values("w:style", "w:styleId");
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 200U);
    EXPECT_LT(ids.back().size(), 20U);
}

TEST(StylesPart, NoChainOfBasesLeadsBackToItself) {
    HostBuilder document("x");
    document.Style("First").based_on = 2;
    document.Style("Root");
    document.Style("Leaf").based_on = 2;
    document.Style("Self").based_on = 4;
    // Position 99 is past the six styles and falls back to First, while Self, based on its own
    // position 4, gets no base.
    document.Style("Wild").based_on = 99;
    document.Style("Normal").based_on = 2;
    const Markup styles = WriteStyles(document);
    EXPECT_THAT(Bases(styles), ElementsAre("", "", "Root", "", "First", ""));
    // Root has no base to inherit from, so it states its size itself.
    EXPECT_EQ(styles.All("w:style")[1].First("w:sz").Attr("w:val"), "20");
}

TEST(StylesPart, AStyleOfAnUnknownKindFailsTheExport) {
    HostBuilder document("x");
    document.Style("Odd", HostStyleKind{3});
    EXPECT_EQ(TryExport(document.Build()).code, 9);
}

}  // namespace
}  // namespace qn::test
