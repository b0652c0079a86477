/*
 * Checks how fields, bookmarks and form fields in the host's text are written as WordprocessingML.
 * Tests of single rules export a block made with BlockBuilder; those on what survives an import
 * send a Docx through RoundTrip with QN_HOST_FIELDS. TextWithInstructions flattens the runs so
 * that instruction and result are compared together, and BookmarkedText shows how far a bookmark
 * reaches. A bookmark depends on more than its own place: its id on other stories, its extent on
 * the references to it.
 */
#include "support/fields.h"

#include <gmock/gmock.h>

#include "support/host_document.h"
#include "support/written_package.h"

namespace qn::test {
namespace {

using ::testing::ElementsAre;
using Kind = HostFieldKind;

Markup BodyOf(const HostTextBlock& block) {
    return Export(HostBuilder(block).Build()).Body();
}

// The text, with a complex field as {instruction|result}.
std::string TextWithInstructions(const Markup& body) {
    // A run without w:fldChar looks up "", so that entry is needed. For a type not listed here
    // at() throws, which fails the test.
    const std::map<std::string, std::string> marks = {{"begin", "{"}, {"separate", "|"}, {"end", "}"}, {"", ""}};
    std::string text;
    for (const Markup& run : body.All("w:r")) {
        text +=
            marks.at(run.First("w:fldChar").Attr("w:fldCharType")) + run.First("w:instrText").Content() + run.Text();
    }
    return text;
}

TEST(FieldExport, WritesEachKindAsAComplexField) {
    struct Case {
        Kind kind;
        std::vector<std::string> data;
        std::string expected;
        std::int32_t parameter = 0;
    };
    // An external link is split at '#' into an address and an anchor after \l, so "#top" is
    // written like an anchor link, and "#" alone, having neither, leaves its text. Backslashes are
    // doubled; a quotation mark becomes %22 in the address but \" in the anchor.
    const Case cases[] = {
        {Kind::anchorLink, {"top"}, R"({ HYPERLINK \l "top" |x})"},
        {Kind::externalLink, {"#top"}, R"({ HYPERLINK \l "top" |x})"},
        {Kind::externalLink, {R"(C:\a\b.doc#c\d)"}, R"({ HYPERLINK "C:\\a\\b.doc" \l "c\\d" |x})"},
        {Kind::externalLink, {R"(http://a/"b#c"d)"}, R"({ HYPERLINK "http://a/%22b" \l "c\"d" |x})"},
        {Kind::externalLink, {"#"}, "x"},
        {Kind::anchorLink, {""}, "x"},
        {Kind::pageNumber, {}, R"({  PAGE \* ROMAN \* MERGEFORMAT |x})", 0x00060001},
        {Kind::pageCount, {}, R"({  NUMPAGES \* Arabic \* MERGEFORMAT |x})", 0x00030000},
        {Kind::generic, {" date", R"(\@ "d")", "", "ignored"}, R"({  date \@ "d" |x})"},
        {Kind::generic, {"XE", "a"}, "{ XE a x}"},
        {Kind::generic, {"EMBED", "a"}, "x"},
        {Kind::generic, {"NONSENSE"}, "x"},
        {Kind::instruction, {"ANY thing"}, "{ ANY thing |x}"},
        {Kind::instruction, {}, "x"},
    };
    // Generic items are joined by spaces up to the first empty one, so "ignored" is left out. XE
    // gets no separator, and EMBED and NONSENSE leave just their text.
    for (const Case& c : cases) {
        const Markup body = BodyOf(BlockBuilder("a").Field(c.kind, c.data, "x", c.parameter).Text("b\n"));
        EXPECT_EQ(TextWithInstructions(body), "a" + c.expected + "b");
    }
    // Having no items at all, as in the last case above, leaves the text; an empty item makes the
    // export fail.
    EXPECT_EQ(TryExport(HostBuilder(BlockBuilder().Field(Kind::instruction, {""}, "x")).Build()).code, 9);
}

TEST(FieldExport, NumbersBookmarksAcrossStories) {
    // The bookmark without a name is not written and uses up no id, so b gets 1.
    const BlockBuilder body = BlockBuilder()
                                  .Field(Kind::bookmark, {"a"})
                                  .Text("x")
                                  .Field(Kind::bookmark, {""})
                                  .Field(Kind::bookmark, {"b"}, "y");
    const Markup alone = BodyOf(body);
    EXPECT_THAT(alone.Values("w:bookmarkStart", "w:name"), ElementsAre("a", "b"));
    EXPECT_THAT(alone.Values("w:bookmarkStart", "w:id"), ElementsAre("0", "1"));
    EXPECT_THAT(alone.Values("w:bookmarkEnd", "w:id"), ElementsAre("0", "1"));

    // The header is numbered before the body, whose ids move from 0 and 1 to 1 and 2. Counting
    // afresh in each story would give two bookmarks the same id.
    const BlockBuilder header = BlockBuilder().Field(Kind::bookmark, {"h"}).Text("h");
    const Markup after_header = Export(HostBuilder(body).Story(HeaderFooterKind::defaultHeader, header).Build()).Body();
    EXPECT_THAT(after_header.Values("w:bookmarkEnd", "w:id"), ElementsAre("1", "2"));
}

// A word processor's own bookmark that a field names leaves under its own name; one that nothing names does not.
TEST(BookmarkExport, AReferenceAndTheBookmarkItNamesComeBack) {
    // The two bookmarks stand at the same place, so only the REF field that names _Ref1 tells them
    // apart.
    const std::string bookmark_paragraph = InParagraph(Bookmark(1, "_GoBack") + Bookmark(2, "_Ref1") + TextRun("x"));
    const std::string reference = InParagraph(ComplexField("REF _Ref1 \\h", TextRun("x")));
    const Markup body = RoundTrip(Docx(reference + bookmark_paragraph), QN_HOST_FIELDS).Body();
    EXPECT_THAT(body.Values("w:bookmarkStart", "w:name"), ElementsAre("_Ref1"));
    EXPECT_EQ(TextWithInstructions(body), "{ REF _Ref1 \\h |x}x");
}

// An empty bookmark where a control of blocks begins is written before the control, and so not where it stands.
TEST(BookmarkExport, OneBeforeABlockControlIsWrittenOnce) {
    const std::string control = Sdt("t", "<w:bookmarkEnd w:id='0'/>" + Paragraph("in"));
    const Markup body = RoundTrip(Docx("<w:bookmarkStart w:id='0' w:name='mark'/>" + control), QN_HOST_FIELDS).Body();
    EXPECT_THAT(body.Values("w:bookmarkStart", "w:name"), ElementsAre("mark"));
    EXPECT_THAT(body.Names(), ElementsAre("w:bookmarkStart", "w:bookmarkEnd", "w:sdt", "w:p", "w:sectPr"));
}

// The text between the start and the end of the bookmark of that name.
std::string BookmarkedText(const Markup& body, std::string_view name) {
    // The end is matched by id, as w:bookmarkEnd carries no name, and the quotation mark that
    // closes end_tag keeps id 1 from matching 10. "(none)" and "(open)" tell a missing bookmark or
    // end from an empty bookmark, which gives "".
    const std::size_t start = body.find("w:name=\"" + std::string(name) + "\"");
    if (start == body.npos) return "(none)";
    const std::size_t tag = body.rfind("<w:bookmarkStart", start);
    const std::string end_tag = "<w:bookmarkEnd w:id=\"" + Markup(body.substr(tag)).Attr("w:id") + "\"";
    const std::size_t end = body.find(end_tag, start);
    return end == body.npos ? "(open)" : Markup(body.substr(start, end - start)).Text();
}

// The host keeps a bookmark as a place. Where the text there begins with what a reference to the bookmark's text last
// showed, before or after it, the bookmark takes that text in again, so that a reader who updates the reference sees
// the same; a reference to its number or page shows no text of it.
TEST(BookmarkExport, TakesInTheTextThatAReferenceShowed) {
    const auto p = [](const std::string& content) { return InParagraph(content); };
    const std::string target = p(Bookmark(1, "_Ref1") + TextRun("Target text") + TextRun(". More"));
    const auto reference = [&p](const std::string& instruction, const std::string& shown) {
        return p(TextRun("See ") + ComplexField(instruction, TextRun(shown)) + TextRun("."));
    };
    // "Table 1" is spread over a run and the result of a SEQ field, so the match has to run on
    // into that result.
    const std::string caption = p(Bookmark(1, "_Ref1") + TextRun("Table ") +
                                  ComplexField("SEQ Table \\* ARABIC", TextRun("1")) + TextRun(": Sales"));
    // In the third case both references match, and the bookmark takes all of "Target text". The
    // text with "Even more" runs past the end of the paragraph, so nothing is taken in. In the
    // last two "Target" would match, but \n asks for a number and PAGEREF for a page.
    const struct {
        std::string body;
        std::string bookmarked;
    } cases[] = {
        {target + reference("REF _Ref1 \\h", "Target text"), "Target text"},
        {reference("REF _Ref1 \\h", "Target text") + target, "Target text"},
        {reference("REF _Ref1", "Target") + reference("REF _Ref1 \\h", "Target text") + target, "Target text"},
        {reference("REF _Ref1 \\h", "Table 1") + caption, "Table 1"},
        {target + reference("REF _Ref1 \\h", "Old text"), ""},
        {target + reference("REF _Ref1 \\h", "Target text. More. Even more"), ""},
        {target + reference("REF _Ref1 \\n \\h", "Target"), ""},
        {target + reference("PAGEREF _Ref1 \\h", "Target"), ""},
    };
    for (const auto& [body, bookmarked] : cases) {
        const Markup written = RoundTrip(Docx(body), QN_HOST_FIELDS).Body();
        EXPECT_EQ(BookmarkedText(written, "_Ref1"), bookmarked) << body;
    }
}

TEST(FormFieldExport, SettingsSurviveARoundTrip) {
    const std::string usual = R"(<w:name w:val="D"/><w:enabled/><w:calcOnExit w:val="0"/>)";
    // Settings are compared as one string, so they stand in the order the writer uses. The name in
    // the FORMTEXT case still looks like an entity once decoded, so decoding it twice would change
    // it.
    const std::pair<std::string, std::string> cases[] = {
        {"FORMDROPDOWN", usual + R"(<w:ddList><w:result w:val="1"/><w:default w:val="1"/>)"
                                 R"(<w:listEntry w:val="a"/><w:listEntry w:val="b"/></w:ddList>)"},
        {"FORMCHECKBOX", usual + R"(<w:checkBox><w:size w:val="20"/><w:default w:val="0"/><w:checked/></w:checkBox>)"},
        {"FORMCHECKBOX",
         usual + R"(<w:checkBox><w:sizeAuto/><w:default w:val="1"/><w:checked w:val="0"/></w:checkBox>)"},
        {"FORMTEXT", R"(<w:name w:val="&amp;amp;&quot;"/><w:enabled w:val="0"/><w:calcOnExit/>)"
                     R"(<w:entryMacro w:val="in"/><w:exitMacro w:val="out"/>)"
                     R"(<w:helpText w:type="autoText" w:val="h"/><w:statusText w:type="text" w:val="s"/>)"
                     R"(<w:textInput><w:type w:val="number"/><w:default w:val="1"/><w:maxLength w:val="5"/>)"
                     R"(<w:format w:val="0.0"/></w:textInput>)"},
    };
    for (const auto& [keyword, settings] : cases) {
        const Markup body = RoundTrip(Docx(InParagraph(FormField(keyword, settings))), QN_HOST_FIELDS).Body();
        EXPECT_EQ(body.First("w:ffData").Content(), settings);
        // FORMTEXT has a result, empty here; the other two keep their state in w:ffData and get no
        // separator.
        EXPECT_EQ(TextWithInstructions(body), keyword == "FORMTEXT" ? "{ FORMTEXT |}" : "{ " + keyword + " }");
    }
}

TEST(FormFieldExport, ReadsTheLooserFormsOfAHost) {
    // The first case mixes a capital W, slashes as quotation marks, a leading backslash and a
    // missing w: or w:val. &#65; is decoded, while &x; and the unfinished &lt stay as text; w:odd
    // is dropped with its value.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{R"(W:listEntry w:val=/&#65;&x;&lt/ w:odd w:val="1" \listEntry "b c" listEntry d)"},
         R"(<w:listEntry w:val="A&amp;x;&amp;lt"/><w:listEntry w:val="b c"/><w:listEntry w:val="d"/>)"},
        {{R"(w:result w:val="40")", R"(w:default w:val="25")"}, ""},
        {{R"(w:result w:val="2")", R"(w:result w:val="-1")", R"(w:result w:val="x")"}, R"(<w:result w:val="2"/>)"},
        {{R"(w:listEntry w:val="open)", "", R"(w:result w:val="1")"}, R"(<w:listEntry w:val="open"/>)"},
        {{"=", R"(w:result w:val="1")"}, ""},
    };
    // A result of 2 is kept even without entries, while 40, -1 and x are dropped. An empty item or
    // a lone "=" ends the reading, so the result of 1 after it is lost. The items are copied
    // because the keyword is put in front.
    for (auto [items, expected] : cases) {
        items.insert(items.begin(), "FORMDROPDOWN");
        const Markup body = BodyOf(BlockBuilder().Field(Kind::generic, items, "shown").Text("x"));
        EXPECT_EQ(body.First("w:ddList").Content(), expected);
        // The text the host showed for the field is not written.
        EXPECT_EQ(body.Text(), "x");
    }
}

}  // namespace
}  // namespace qn::test
