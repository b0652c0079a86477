/*
 * Imports small documents built from markup snippets and compares what the host gets with a
 * compact notation: a field is {tokens|result} with ~ between its tokens, and links, bookmarks and
 * page markers appear as {link ...|x}, {anchor ...|x}, {bookmark ...|} and {page|}. The flags and
 * the list of field types in the host's parameters decide whether a field is stored or leaves its
 * result as plain text. Most tests walk a table of markup and expected notation, and stream the
 * input so that a failing row can be told from the others. The later tests deal with names: which
 * bookmarks get a mark, and where a link or field leads when its bookmark shares a place with
 * another.
 */
#include "support/fields.h"

#include <gmock/gmock.h>

#include "support/host_document.h"

namespace qn::test {
namespace {

using namespace std::string_literals;

// The tables take this apart by structured binding, so the order of the two members matters: first
// the markup or instruction that goes in, then the notation that must come out.
struct Case {
    std::string given;
    std::string expected;
};

// The paragraph as the host gets it, without its end.
std::string Imported(const std::string& content, std::uint32_t flags = QN_HOST_FIELDS) {
    // Cutting at the last newline removes the end of the last paragraph and leaves earlier
    // newlines in place. Without a newline, rfind gives npos and the whole text comes back.
    const std::string text = TextWithFields(Import(Docx(InParagraph(content)), flags));
    return text.substr(0, text.rfind('\n'));
}

// The body is one empty paragraph, so whatever a test looks at comes from the footer. The
// relationship id 'f' in the reference has to match the name given to Footer. `section` is put
// after the reference for further section properties, such as the page number format.
HostView ImportFooter(const std::string& footer, const std::string& section = "") {
    const std::string reference = "<w:footerReference w:type='default' r:id='f'/>";
    return Import(Docx("<w:p/><w:sectPr>" + reference + section + "</w:sectPr>").Footer("f", footer), QN_HOST_FIELDS);
}

StoryView FooterOf(const HostView& host) {
    return host.Story(HeaderFooterKind::defaultFooter);
}

TEST(Fields, BecomeGenericOnlyForAHostThatAcceptsThem) {
    const std::string field = ComplexField(R"( DATE \@ "dd.MM.yyyy" \* MERGEFORMAT )", TextRun("today"));
    // at(0) throws when no field was stored, which fails the test here and not in the comparisons
    // below.
    const FieldInfo stored = Import(Docx(InParagraph(field)), QN_HOST_FIELDS).Fields().at(0);
    EXPECT_EQ(stored.kind, HostFieldKind::generic);
    // The s suffix makes a string that keeps its embedded NULs; a plain literal would be compared
    // up to the first one. Each token ends with a NUL and one more NUL ends the list. A switch and
    // its argument share a token, and the blanks around the instruction are gone.
    EXPECT_EQ(stored.data, u"DATE\0\\@ \"dd.MM.yyyy\"\0\\* MERGEFORMAT\0\0"s);
    EXPECT_EQ(stored.text, "today");
    // With no flags the host accepts no generic fields, so the result is left as ordinary text.
    EXPECT_EQ(Imported(field, 0), "today");
}

// A switch needs no blank before it, so TOC\o "1-3"\h\z gives four tokens. \* and \@ without an
// argument vanish, an open quote gets its closing one, and a line break is dropped while a tab
// stays. A first word that is no known type is taken for a bookmark, so "myMark \h" becomes
// REF~myMark~\h. SDTRUN is treated the same way, so a document can't write the field that stands
// for a content control.
TEST(Fields, InstructionsAreSplitIntoTokens) {
    // Format names are brought to one spelling, and for Roman and alphabetic the case of the first
    // letter chooses the variant: ROMAN gives Roman, rOMAN gives roman, aLPHABETIC gives
    // alphabetic. German names are translated, so "alphabetisch" gives alphabetic, and an unknown
    // name like "odd" passes unchanged. The row with "r\xC3\xB6misch" can't be a raw string,
    // because the escapes spell the UTF-8 bytes of its umlaut.
    const Case cases[] = {
        {R"(mergefield  Name   "two words")", R"(MERGEFIELD~Name~"two words")"},
        {R"(TOC\o "1-3"\h\z)", R"(TOC~\o "1-3"~\h~\z)"},
        {R"(\=1+2 \# 0.0)", R"(=~1+2~\# 0.0)"},
        {R"(REF a \* \h \! \@)", R"(REF~a~\h~\!)"},
        {R"(EQ \fc a b\up)", R"(EQ~\fc a b~\up)"},
        {R"(INCLUDETEXT C:\\a\\b "say \"hi\" \\" "open)", R"(INCLUDETEXT~C:\\a\\b~"say \"hi\" \\"~"open")"},
        {R"(QUOTE \1 \x \2 \)", R"(QUOTE~\1~\x 2)"},
        {"QUOTE a&#10;b&#9;c", "QUOTE~ab\tc"},
        {R"(myMark \h)", R"(REF~myMark~\h)"},
        {"SDTRUN &lt;sdt/>", "REF~SDTRUN~<sdt/>"},
        {R"(SEQ s \* ROMAN \* rOMAN \* Alphabetic \* aLPHABETIC \* arabic \* mergeformat)",
         R"(SEQ~s~\* Roman~\* roman~\* ALPHABETIC~\* alphabetic~\* Arabic~\* MERGEFORMAT)"},
        {"SEQ s \\* r\xC3\xB6misch \\* alphabetisch \\* Kleinbuchstaben \\* odd",
         R"(SEQ~s~\* roman~\* alphabetic~\* Lower~\* odd)"},
    };
    for (const auto& [instruction, tokens] : cases) {
        // The braces and the result are added here, so the table holds nothing but the tokens.
        EXPECT_EQ(Imported(ComplexField(instruction, TextRun("x"))), "{" + tokens + "|x}") << instruction;
    }
}

TEST(Fields, TakeTheirMarkupFromWordprocessingMlAttributesAlone) {
    // The same local name in the relationships namespace comes first and says 'end'. A reader that
    // ignored the namespace would find no beginning and leave "x" as plain text.
    const std::string begin = "<w:r><w:fldChar r:fldCharType='end' w:fldCharType='begin'/></w:r>";
    EXPECT_EQ(Imported(begin + InstrText("DATE") + FldChar("separate") + TextRun("x") + FldChar("end")), "{DATE|x}");
    EXPECT_EQ(Imported("<w:fldSimple r:instr='PAGE' w:instr='DATE'>" + TextRun("x") + "</w:fldSimple>"), "{DATE|x}");
}

TEST(Fields, NestingAndMalformedMarkupKeepTheText) {
    const std::string x = TextRun("x");
    // Text between the begin and separate marks belongs to neither the instruction nor the result,
    // so "AU" followed by a text run "THOR" gives REF~AU. A field nested in an instruction
    // disappears with its result, and one nested in a result leaves its text there. The results of
    // ASK and of a PAGE in the body are dropped, while EMBED and a blank instruction leave theirs
    // as plain text. Stray or unknown marks change nothing, and an end mark inside w:fldSimple
    // doesn't close it.
    const Case cases[] = {
        {"<w:fldSimple w:instr='AUTHOR'><w:fldData>00</w:fldData>" + x + "</w:fldSimple>", "{AUTHOR|x}"},
        {FldChar("begin") + InstrText("AU") + TextRun("THOR") + FldChar("end") + x, "{REF~AU|}x"},
        {FldChar("begin") + TextRun("PAGE") + FldChar("separate") + TextRun("7") + FldChar("end"), "7"},
        {FldChar("begin") + InstrText("IF ") + ComplexField("DATE", TextRun("1")) + InstrText("2") +
             FldChar("separate") + x + FldChar("end"),
         "{IF~2|x}"},
        {ComplexField("TOC", TextRun("a") + ComplexField("DATE", TextRun("b")) + TextRun("c")) + x, "{TOC|abc}x"},
        {ComplexField("ASK a", TextRun("hidden") + ComplexField("DATE", TextRun("too"))) + x, "{ASK~a|}x"},
        {ComplexField("EMBED Thing", x), "x"},
        {ComplexField(" ", x), "x"},
        {ComplexField("PAGE", TextRun("5")) + x, "x"},
        {ComplexField("NUMPAGES", x), "{NUMPAGES|x}"},
        {FldChar("end") + FldChar("separate") + FldChar("other") + x, "x"},
        {"<w:fldSimple w:instr='AUTHOR'>" + FldChar("end") + x + "</w:fldSimple>" + x, "{AUTHOR|x}x"},
    };
    for (const auto& [markup, expected] : cases) EXPECT_EQ(Imported(markup), expected) << markup;
    EXPECT_EQ(Imported(FldChar("begin") + TextRun("PAGE") + FldChar("separate") + TextRun("7") + FldChar("end"), 0),
              "7");
    // Dropping the result of SET doesn't depend on the host's flags: the "1" is gone although no
    // field is stored. The field that merely names a bookmark still leaves its "x".
    EXPECT_EQ(Imported(ComplexField("SET a 1", TextRun("1")) + ComplexField("myMark", x), 0), "x");
}

TEST(Fields, TheHostsListChoosesTheTypes) {
    HostParamRecord params = HostParams(QN_HOST_FIELDS);
    // Each name ends with a NUL, and the literal's own terminator adds the empty name that ends
    // the list. Case and blanks around a name don't matter, so " date " admits DATE, and an
    // unknown name has no effect.
    params.field_types = u" date \0EMBED\0nonsense\0HYPERLINK\0";
    const Docx docx =
        Docx(InParagraph(ComplexField("DATE", TextRun("a")) + ComplexField("TIME", TextRun("b")) +
                         ComplexField("EMBED", TextRun("c")) + R"(<w:hyperlink r:id="l" w:tooltip='say "\"'>)" +
                         TextRun("d") + "</w:hyperlink>" + Sdt("t", TextRun("e"))))
            .External("l", RelationshipType::hyperlink, "http://a/");
    // TIME isn't listed and leaves "b"; EMBED is listed but still leaves just "c". The content
    // control isn't listed as SDTRUN, so "e" is plain text. With HYPERLINK listed, the link
    // element becomes a generic field. Its tooltip say "\" is quoted anew with a backslash before
    // each quote and backslash, which gives "say \"\\\"".
    EXPECT_EQ(TextWithFields(HostView(ImportBytes(docx, &params))),
              R"({DATE|a}bc{HYPERLINK~"http://a/"~\o "say \"\\\""~\h|d}e)"
              "\n");
}

TEST(Fields, AnOpenFieldEndsWithItsStory) {
    // SET hides its result, and this one is never closed. If it stayed open beyond the body, the
    // footer's "foot" would be swallowed as part of that result.
    const std::string body = InParagraph(FldChar("begin") + InstrText("SET a") + FldChar("separate")) +
                             "<w:sectPr><w:footerReference w:type='default' r:id='f'/></w:sectPr>";
    // The text of a footer comes without the newline of its last paragraph, unlike the text of the
    // body.
    EXPECT_EQ(TextWithFields(FooterOf(Import(Docx(body).Footer("f", Paragraph("foot")), QN_HOST_FIELDS))), "foot");
}

// Each block numbers its fields anew, so a story keeps as many as its blocks hold, also where a paragraph is cut.
TEST(Fields, AreKeptHoweverManyAStoryHolds) {
    const std::string date = "<w:fldSimple w:instr='DATE'>" + TextRun("x") + "</w:fldSimple>";
    const std::string footer = "<w:sectPr><w:footerReference w:type='default' r:id='f'/></w:sectPr>";
    // Both rows hold more fields than a 16-bit number can tell apart: 1025 paragraphs of 64 make
    // 65,600, and the second row has 66,000. The first spreads them over many paragraphs, the
    // second needs one paragraph to be cut.
    const struct {
        std::string body;
        std::size_t fields;
    } cases[] = {
        {Repeat(InParagraph(Repeat(date, 64)), 1025), 1025 * 64},
        {InParagraph(Repeat(date, 66000)), 66000},
    };
    for (const auto& [body, fields] : cases) {
        const HostView host = Import(Docx(body + footer).Footer("f", InParagraph(date)), QN_HOST_FIELDS);
        EXPECT_EQ(host.Fields().size(), fields);
        // Every "x" is the result of a field, so it must follow a "|". An "x" right after a
        // closing brace would be a field that was lost and left its text behind.
        EXPECT_EQ(TextWithFields(host).find("}x"), std::string::npos);
        // The footer has its own story, so the mass of fields in the body must not use up the
        // numbers for its one field.
        EXPECT_EQ(TextWithFields(FooterOf(host)), "{DATE|x}");
    }
}

// A field that begins after a cut has another number than the one that ends before it, which the next block would
// otherwise continue.
TEST(Fields, OnEitherSideOfACutStayApart) {
    const auto field = [](const std::string& text) {
        return "<w:fldSimple w:instr='DATE'>" + TextRun(text) + "</w:fldSimple>";
    };
    // 59,996 letters and the four of "ends" make 60,000 characters, so the first field finishes
    // right where the text is cut and the second begins just after it.
    const HostView host = Import(
        Docx(InParagraph(TextRun(std::string(59996, 'a')) + field("ends") + field("begins")) + Paragraph("after")),
        QN_HOST_FIELDS);
    const std::string text = TextWithFields(host);
    // The message shows the text from position 59,990 on, since the long run of letters before it
    // says nothing. It is evaluated on failure alone.
    EXPECT_NE(text.find("{DATE|begins}"), std::string::npos) << text.substr(59990);
}

TEST(PageFields, AreMarkersWithTheNumberFormat) {
    // The high half of the parameter follows the number format, and the section here asks for
    // lowerRoman. PAGE without a format therefore gives 7, \* Roman gives 6 and \* ALPHABETIC
    // gives 5, while NUMPAGES doesn't follow the section and gives 3. MERGEFORMAT is passed over,
    // but an unknown format isn't: with \* odd \* Roman the field falls back to the section's 7. A
    // quoted "\* Roman" is text and no switch, so the \* alphabetic after it counts.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"PAGE", 0x00070005},
        {R"(PAGE \* ALPHABETIC)", 0x00050005},
        {R"(page \* MERGEFORMAT \* "Roman")", 0x00060005},
        {R"(PAGE \* Ordinal)", 0x00030005},
        {R"(PAGE \* odd \* Roman)", 0x00070005},
        {"NUMPAGES", 0x00030000},
        {R"(NUMPAGES "\* Roman" \* alphabetic)", 0x00040000},
    };
    for (const auto& [instruction, parameter] : cases) {
        const HostView host = ImportFooter(InParagraph(ComplexField(instruction, TextRun("5"))),
                                           "<w:pgNumType w:fmt='lowerRoman' w:start='5'/>");
        // The stored result "5" must not show, since the marker stands for a number that the host
        // works out.
        EXPECT_EQ(TextWithFields(FooterOf(host)), instruction.starts_with("NUM") ? "{pages|}" : "{page|}");
        EXPECT_EQ(FooterOf(host).Fields().at(0).parameter, parameter) << instruction;
    }
}

TEST(PageFields, TakeTheFormatOfTheirResult) {
    // The result is bold and the text around it is not, so a weight of 700 on the marker shows
    // where its format was taken from.
    const std::string field = ComplexField("PAGE", TextRun("5", "<w:b/>"));
    const HostView host = ImportFooter(InParagraph(TextRun("a") + field + TextRun("b")));
    EXPECT_EQ(TextWithFields(FooterOf(host)), "a{page|}b");
    // Run 0 is "a" and run 2 is "b"; the marker is the run between them.
    EXPECT_EQ(FooterOf(host).Runs().at(1).font.weight, 700);

    // In the body there is no marker, and the bookmark before is none either.
    EXPECT_EQ(Import(Docx(InParagraph(Bookmark(1, "m") + field + TextRun("b")))).Runs().at(0).font.weight, 400);
}

TEST(PageFields, AlignAParagraphThatTheyBeginByItsFrame) {
    const auto alignment = [](const std::string& x_align, const std::string& before = "") {
        // The paragraph itself is justified, so that result shows that the frame had no say. A
        // w:jc of left would look the same as what 'inside' gives.
        const std::string properties = "<w:pPr><w:framePr w:y='1' " + x_align + "/><w:jc w:val='both'/></w:pPr>";
        const std::string field = "<w:fldSimple w:instr='PAGE'>" + TextRun("5") + "</w:fldSimple>";
        const HostView host = ImportFooter(InParagraph(properties + before + field));
        // The mask cuts the alignment out of the paragraph's flags, so other bits don't disturb
        // the comparison.
        return FooterOf(host).Paragraphs().at(0).para.flags & HostParaFormat::kAlignMask;
    };
    // 'outside' counts as right, 'inside' as left, and an unknown value as center. An explicit
    // 'left' and a missing attribute both leave the paragraph's own alignment.
    const std::pair<std::string, std::uint16_t> cases[] = {
        {"w:xAlign='right'", HostParaFormat::kAlignRight},
        {"w:xAlign='outside'", HostParaFormat::kAlignRight},
        {"w:xAlign='inside'", HostParaFormat::kAlignLeft},
        {"w:xAlign='center'", HostParaFormat::kAlignCenter},
        {"w:xAlign='odd'", HostParaFormat::kAlignCenter},
        {"w:xAlign='left'", HostParaFormat::kAlignJustified},
        {"", HostParaFormat::kAlignJustified},
    };
    for (const auto& [x_align, expected] : cases) EXPECT_EQ(alignment(x_align), expected) << x_align;
    // With "p. " before it, the field no longer begins the paragraph, so the frame's alignment
    // isn't taken over.
    EXPECT_EQ(alignment("w:xAlign='right'", TextRun("p. ")), HostParaFormat::kAlignJustified);
}

TEST(PageFields, RemoveTheContentControlAroundThem) {
    const std::string page = ComplexField("PAGE", TextRun("5"));
    const std::string count = ComplexField("NUMPAGES", TextRun("9"));
    // The control surrounds a whole paragraph here and a part of one in the next check. In both
    // cases the control goes and its other text stays.
    EXPECT_EQ(TextWithFields(FooterOf(ImportFooter(Sdt("t", InParagraph(page + TextRun("b")))))), "{page|}b");
    EXPECT_EQ(TextWithFields(FooterOf(ImportFooter(InParagraph(Sdt("t", TextRun("a") + page + TextRun("b")))))),
              "a{page|}b");
    // What counts is whether the control holds the marker: the one around {pages|} goes, while the
    // one that stands beside {page|} in the same paragraph stays as SDTRUN.
    EXPECT_EQ(TextWithFields(FooterOf(ImportFooter(Sdt("t", InParagraph(TextRun("a") + count)) +
                                                   InParagraph(Sdt("u", TextRun("c")) + page)))),
              "a{pages|}\n{SDTRUN|c}{page|}");
}

TEST(SymbolField, InsertsItsCharacterOnce) {
    // 0x41 is "A", which is also the stored result, so inserting the character in addition to the
    // result would give "AA".
    const RunInfo run =
        Import(Docx(InParagraph(ComplexField(R"(SYMBOL 0x41 \h \f "My Font" \s 10,3)", TextRun("A"))))).RunWith("A");
    EXPECT_EQ(run.text, "A");
    // The size may have a decimal comma. 10.3 points are 20.6 half-points, rounded to 21, and 21
    // half-points are 210 twentieths of a point, given as a negative height.
    EXPECT_EQ(run.font.height, -210);
    EXPECT_EQ(run.font.Face(), u"My Font");

    // None of these codes is accepted, so the stored result stays. 65601 is 65536 + 65 and would
    // turn into "A" if it were cut to 16 bits, and the longest one overflows any integer type.
    for (const char* code : {"0", "065", "0x", "65601", "99999999999999999999999"}) {
        EXPECT_EQ(Imported(ComplexField("SYMBOL "s + code, TextRun("x"))), "x") << code;
    }
    // The stored result is empty, so "B" can only come from the code 66. A size too large to use
    // must not cost the character.
    EXPECT_EQ(Imported(ComplexField(R"(SYMBOL 66 \s 99999999999999999999.99999999999999999999)", "")), "B");
}

TEST(FormFields, CarryTheirSettingsAsText) {
    // These two settings appear with their defaults even where the markup has neither. The ~ at
    // both ends lets the string be joined between the field type and further settings.
    const std::string usual = R"(~w:enabled w:val="true"~w:calcOnExit w:val="false"~)";
    // w:checked without a value means true, and a given size means that the size isn't automatic.
    // The expected text also shows that the settings come in an order of their own: the markup has
    // the size before the checked state.
    const std::string box = FormField("FORMCHECKBOX", "<w:checkBox><w:size w:val='20'/><w:checked/></w:checkBox>");
    EXPECT_EQ(Imported(box),
              "{FORMCHECKBOX" + usual + R"(w:checked w:val="true"~w:size w:val="20"~w:sizeAuto w:val="false"|})");

    // A field without w:ffData inherits nothing from the one before.
    EXPECT_EQ(Imported(FormField("FORMDROPDOWN", "<w:ddList><w:result w:val='0'/></w:ddList><w:enabled w:val='0'/>") +
                       ComplexField("FORMTEXT", TextRun("x"))),
              R"({FORMDROPDOWN~w:enabled w:val="false"~w:calcOnExit w:val="false"~w:result w:val="0"|})"
              "{FORMTEXT" +
                  usual + R"(w:type w:val="regular"|x})");

    // Strict documents use other namespaces but must give the same settings. In the name, & and
    // the quote are escaped, because the value stands in quotes, while < stays as it is. The type
    // autoText is written in lower case, and the w:statusText of unknown type is left out.
    const Docx strict = Docx(InParagraph(FormField("FORMDROPDOWN", R"(<w:name w:val='A&amp;"B&lt;'/>
        <w:helpText w:type="autoText" w:val="h"/><w:statusText w:type="odd" w:val="s"/>
        <w:ddList><w:listEntry w:val="a"/></w:ddList>)")))
                            .Strict();
    EXPECT_EQ(TextWithFields(Import(strict, QN_HOST_FIELDS)),
              R"({FORMDROPDOWN~w:name w:val="A&amp;&quot;B<")" + usual +
                  R"(w:helpText w:type="autotext" w:val="h"~w:listEntry w:val="a"|})");
}

TEST(FormFields, ReplaceTheirBookmarkAndSurviveSideBySide) {
    // The bookmark inside the field matches the field's name but for its case, which is enough for
    // the field to replace it.
    const std::string named = FldChar("begin", "<w:ffData><w:name w:val='Check1'/></w:ffData>") +
                              Bookmark(1, "CHECK1") + InstrText("FORMCHECKBOX") + FldChar("end");
    const auto fields = Import(Docx(InParagraph(named + FormField("FORMCHECKBOX", ""))), QN_HOST_FIELDS).Fields();
    // The lines below index the fields, so a wrong count has to stop the test here.
    ASSERT_EQ(fields.size(), 2u);
    // The spelling is that of the form field, not the "CHECK1" of the bookmark.
    EXPECT_EQ(fields[0].strings.at(1), R"(w:name w:val="Check1")");
    EXPECT_EQ(fields[0].text, "");
    // Neither box has a result of its own. The second gets a blank, so that two empty fields in a
    // row remain two.
    EXPECT_EQ(fields[1].text, " ");
}

TEST(FormFields, TakeTheirBookmarkFromNearAndFarAlike) {
    // The field is named 'M' and the bookmark is 'm', so the match ignores case here too.
    const std::string named = FldChar("begin", "<w:ffData><w:name w:val='M'/></w:ffData>") + InstrText("FORMTEXT") +
                              FldChar("separate") + TextRun("f") + FldChar("end");
    // The runs on both sides of the mark that goes join when they are alike.
    const struct {
        std::string before, after;
        bool joined;
    } cases[] = {{"", "", true}, {"<w:b/>", "<w:b/>", true}, {"<w:b/>", "", false}, {"", "<w:b/>", false}};
    // Sixteen runs of alternating format can't be joined, which puts many runs between the mark
    // and the field that replaces it.
    const std::string far = InParagraph(Repeat(TextRun("x", "<w:i/>") + TextRun("y"), 8));
    for (const auto& [before, after, joined] : cases) {
        const std::string marked = InParagraph(TextRun("a", before) + Bookmark(1, "m") + TextRun("b", after));
        for (const std::string& between : {std::string(), far}) {
            const HostView host = Import(Docx(marked + between + InParagraph(named)), QN_HOST_FIELDS);
            // The text of the run that begins with "a" goes on with "b" exactly when the two runs
            // have become one. Runs of different format must stay apart even though the mark
            // between them is gone.
            EXPECT_EQ(host.RunWith("a").text.starts_with("ab"), joined) << before << after << between;
            EXPECT_EQ(TextWithFields(host).substr(0, 3), "ab\n");
            EXPECT_EQ(host.Fields().size(), 1u);
        }
    }
}

TEST(Hyperlinks, ElementsBecomeLinks) {
    // The default content is one run "x"; an empty second argument makes a link that shows
    // nothing.
    const auto link = [](const std::string& attributes, const std::string& content = TextRun("x")) {
        return "<w:hyperlink " + attributes + ">" + content + "</w:hyperlink>";
    };
    // An anchor is appended to the address with #, unless the address has a fragment already: a#b
    // stays as it is. A relationship of another type or a missing one leaves the text without a
    // link, and a link without content leaves nothing. Links and fields inside a link dissolve
    // into its text.
    const Case cases[] = {
        {link("r:id='web' w:anchor='top'"), "{link https://example.com/a#top|x}"},
        {link("r:id='fragment' w:anchor='top'"), "{link https://example.com/a#b|x}"},
        {link("w:anchor='Chapter1'"), "{anchor Chapter1|x}"},
        {link("w:anchor='_Toc123'"), "{anchor _Toc123|x}"},
        {link("r:id='image' w:anchor='top'"), "x"},
        {link("r:id='missing'"), "x"},
        {TextRun("a") + link("r:id='web'", ""), "a"},
        {link("w:anchor='a'", link("w:anchor='b'") + ComplexField("PAGEREF c", TextRun("1")) + TextRun("y")),
         "{anchor a|x1y}"},
    };
    for (const auto& [markup, expected] : cases) {
        const Docx docx = Docx(InParagraph(markup))
                              .External("web", RelationshipType::hyperlink, "https://example.com/a")
                              .External("fragment", RelationshipType::hyperlink, "https://example.com/a#b")
                              .External("image", RelationshipType::image, "https://example.com/a.png");
        // No flags are passed: link elements become links without the host asking for it.
        EXPECT_EQ(TextWithFields(Import(docx)), expected + "\n") << markup;
    }
}

TEST(Hyperlinks, FieldsBecomeLinksWhenTheHostAsks) {
    const Case cases[] = {
        {R"("http://a/b" \l "c" \o "tip")", "{link http://a/b#c|x}"},
        {R"('C:\\docs\\a b.doc')", R"({link C:\docs\a b.doc|x})"},
        {R"(http://a/b \o "tip" \l "c")", "{link http://a/b|x}"},
        {R"(\L "a\"b")", R"({anchor a"b|x})"},
        {R"(\h)", "x"},
    };
    for (const auto& [arguments, expected] : cases) {
        const std::string field = ComplexField("HYPERLINK " + arguments, TextRun("x"));
        EXPECT_EQ(Imported(field, QN_HOST_HYPERLINK_FIELDS), expected) << arguments;
        // QN_HOST_FIELDS alone doesn't cover HYPERLINK: the host has to ask for it by its own flag
        // or list it among the field types.
        EXPECT_EQ(Imported(field, QN_HOST_FIELDS), "x");
    }
    // Only w:instrText makes the instruction.
    const std::string text_as_instruction =
        FldChar("begin") + TextRun(R"(HYPERLINK "http://a/")") + FldChar("separate") + TextRun("x") + FldChar("end");
    EXPECT_EQ(Imported(text_as_instruction, QN_HOST_HYPERLINK_FIELDS), "x");
}

TEST(Bookmarks, MarkTheirStartOncePerNameIdAndPosition) {
    const std::string x = TextRun("x");
    // Names like _TOC1 and _hlk2 are dropped whatever their case, but a bare _Toc without digits
    // is an ordinary name. A repeated id or name is refused, and a refused mark uses up neither:
    // "b" is refused with id 1 and "a" with id 2, yet "b" with id 2 is accepted. Of two marks at
    // one position the first stays, and one within a field's result is left out.
    const Case cases[] = {
        {Bookmark(1, "_Top") + x + Bookmark(2, "_Toc"), "{bookmark _Top|}x{bookmark _Toc|}"},
        {Bookmark(1, "_GoBack") + Bookmark(2, "_TOC1") + Bookmark(3, "_hlk2") + Bookmark(4, "") + x, "x"},
        {Bookmark(1, "a") + x + Bookmark(1, "b") + x + Bookmark(2, "a") + x + Bookmark(2, "b"),
         "{bookmark a|}xxx{bookmark b|}"},
        {Bookmark(1, "a") + Bookmark(2, "b") + x, "{bookmark a|}x"},
        {ComplexField("DATE", x + Bookmark(1, "a") + x), "{DATE|xx}"},
    };
    for (const auto& [markup, expected] : cases) EXPECT_EQ(Imported(markup), expected) << markup;
}

TEST(Bookmarks, ALinkToOneWithoutAMarkLeadsToTheMarkInItsPlace) {
    // "a" and "b" start at the same position, so "b" gets no mark of its own, while the text
    // before "c" gives that one its own place.
    const std::string pair = InParagraph(Bookmark(1, "a") + Bookmark(2, "b") + TextRun("x") + Bookmark(3, "c"));
    const auto link = [](const std::string& anchor) {
        return InParagraph("<w:hyperlink w:anchor='" + anchor + "'>" + TextRun("to " + anchor) + "</w:hyperlink>");
    };
    // There is no bookmark "d", and a link to it keeps its name. The last paragraph links by a
    // field, which has to be led to "a" just as the elements are.
    const std::string links = link("a") + link("b") + link("c") + link("d") +
                              InParagraph(ComplexField(R"(HYPERLINK \l "b")", TextRun("to b")));
    const std::string expected =
        "{anchor a|to a}\n{anchor a|to b}\n{anchor c|to c}\n{anchor d|to d}\n{anchor a|to b}\n";
    const std::string marks = "{bookmark a|}x{bookmark c|}\n";
    const auto with_footer = [](const std::string& body, const std::string& footer) {
        return Docx(body + "<w:sectPr><w:footerReference w:type='default' r:id='f'/></w:sectPr>").Footer("f", footer);
    };
    // The bookmarks come before or after the links, in the same story or another, because a link
    // can be met before it is known which bookmark takes the place of its own.
    const struct {
        Docx docx;
        std::string body, foot;
    } cases[] = {
        {Docx(pair + links), marks + expected, ""},
        {Docx(links + pair), expected + marks, ""},
        {with_footer(links, pair), expected, marks},
        {with_footer(pair, links), marks, expected},
    };
    for (const auto& [docx, body, foot] : cases) {
        const HostView host = Import(docx, QN_HOST_HYPERLINK_FIELDS);
        EXPECT_EQ(TextWithFields(host), body);
        // The expected strings end each paragraph with a newline, which the footer's text lacks at
        // its end. The empty string has none to take off.
        EXPECT_EQ(TextWithFields(FooterOf(host)), foot.substr(0, foot.size() - (foot.empty() ? 0 : 1)));
    }
}

// A word processor's own bookmark stays when a field or link that the host keeps names it, before or after it, in the
// body, a footer or a text box, by its name in any case. One named only where the host keeps no field, as in a table
// of contents that is one field of the host or a content control that the host keeps, would be named by nothing after
// a round trip.
TEST(Bookmarks, OfTheWordProcessorStayWhereAKeptFieldOrLinkNamesThem) {
    const auto p = [](const std::string& content) { return InParagraph(content); };
    const std::string x = TextRun("x");
    // The link and the PAGEREF that name _Toc1 both lie within the result of the TOC. Whether they
    // reach the host therefore depends on whether the TOC is kept as one field.
    const std::string contents =
        p(ComplexField(R"(TOC \o "1-3" \h)", "<w:hyperlink w:anchor='_Toc1'>" + TextRun("Intro") +
                                                 ComplexField(" PAGEREF _Toc1 \\h ", TextRun("2")) +
                                                 "</w:hyperlink>")) +
        p(Bookmark(1, "_Toc1") + Bookmark(2, "_GoBack") + x);
    const std::string text_box =
        "<w:r><mc:AlternateContent><mc:Choice Requires='wps'><w:drawing><wp:anchor><wp:extent cx='914400' "
        "cy='457200'/><a:graphic><a:graphicData uri='http://schemas.microsoft.com/office/word/2010/"
        "wordprocessingShape'><wps:wsp><wps:cNvSpPr txBox='1'/><wps:spPr/><wps:txbx><w:txbxContent>" +
        p(ComplexField("REF _Ref3", TextRun("c"))) +
        "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice>"
        "<mc:Fallback/></mc:AlternateContent></w:r>";
    // The footer part is in the package of each case, but belongs to a section only where the body
    // has this reference. Its PAGEREF _Ref4 counts there alone.
    const std::string footer_reference = "<w:sectPr><w:footerReference w:type='default' r:id='f'/></w:sectPr>";
    // The same markup appears with different lists of types to show that what is kept decides.
    // With all types the TOC swallows the link and _Toc1 goes; with PAGEREF alone the TOC
    // dissolves, the link appears and _Toc1 stays. The content control around REF _Ref8 behaves
    // likewise.
    const struct {
        std::string body;
        // Where bookmarks share a place, the fields are rewritten to the one that stays. An
        // ordinary name such as Intro wins over _Ref10 and _Ref11, and among equals the first
        // wins. A field's spelling also follows the bookmark: _REF500 becomes _Ref500.
        std::string expected;
        const char16_t* types = nullptr;  // all
    } cases[] = {
        {p(Bookmark(1, "_Ref1") + x) + p(ComplexField("REF _Ref1 \\h", TextRun("see"))),
         "{bookmark _Ref1|}x\n{REF~_Ref1~\\h|see}\n"},
        {contents, "{TOC~\\o \"1-3\"~\\h|Intro2}\nx\n"},
        {contents, "{anchor _Toc1|Intro2}\n{bookmark _Toc1|}x\n", u"PAGEREF\0"},
        {p(text_box) + p(Bookmark(1, "_Ref3") + x), "\n{bookmark _Ref3|}x\n"},
        {p(Sdt("t", ComplexField("REF _Ref8", x))) + p(Bookmark(1, "_Ref8") + x), "{SDTRUN|x}\nx\n"},
        {p(Sdt("t", ComplexField("REF _Ref8", x))) + p(Bookmark(1, "_Ref8") + x), "{REF~_Ref8|x}\n{bookmark _Ref8|}x\n",
         u"REF\0"},
        {p(Bookmark(1, "_Ref4") + x) + footer_reference, "{bookmark _Ref4|}x\n"},
        {p(Bookmark(1, "_Ref5") + Bookmark(2, "_Ref6") + x) + p(ComplexField("REF \"_Ref6\"", x)) +
             p("<w:hyperlink w:anchor='_Ref6'>" + x + "</w:hyperlink>") + p(ComplexField("PAGEREF _Ref5", x)),
         "{bookmark _Ref5|}x\n{REF~\"_Ref5\"|x}\n{anchor _Ref5|x}\n{PAGEREF~_Ref5|x}\n"},
        {p(Bookmark(1, "_Ref10") + Bookmark(2, "_Ref11") + Bookmark(3, "Intro") + x) +
             p(ComplexField("REF _Ref10", x) + ComplexField("REF _Ref11", x)),
         "{bookmark Intro|}x\n{REF~Intro|x}{REF~Intro|x}\n"},
        {p(Bookmark(1, "_GoBack") + Bookmark(2, "_Toc9") + x) + p(ComplexField("REF _Ref7", x)) +
             p("<w:hyperlink w:anchor='_Toc9'/>"),
         "x\n{REF~_Ref7|x}\n"},
        // The names are told apart whatever their case, and a story without such names still has its fields pointed
        // at the bookmark that shares a place.
        {p(Bookmark(1, "_ref12") + x) + p(ComplexField("REF _ref12", x)), "{bookmark _ref12|}x\n{REF~_ref12|x}\n"},
        {p(ComplexField("REF _REF500 \\h", x)) + p(Bookmark(1, "_Ref500") + x) +
             p("<w:hyperlink w:anchor='_toc5'>" + x + "</w:hyperlink>") + p(Bookmark(2, "_Toc5") + x),
         "{REF~_Ref500~\\h|x}\n{bookmark _Ref500|}x\n{anchor _Toc5|x}\n{bookmark _Toc5|}x\n"},
        // The last edit's name gives way to any other, which a word processor does not move.
        {p(Bookmark(1, "_GoBack") + Bookmark(2, "_Ref20") + x) + p(ComplexField("REF _Ref20", x)),
         "{bookmark _Ref20|}x\n{REF~_Ref20|x}\n"},
        {p(Bookmark(1, "One") + Bookmark(2, "Two") + x) + p(ComplexField("REF Two", x)),
         "{bookmark One|}x\n{REF~One|x}\n"},
    };
    for (const auto& [body, expected, types] : cases) {
        HostParamRecord params = HostParams(QN_HOST_FIELDS);
        params.field_types = types;
        const Docx docx = Docx(body).Footer("f", p(ComplexField("PAGEREF _Ref4", TextRun("1"))));
        EXPECT_EQ(TextWithFields(HostView(ImportBytes(docx, &params))), expected) << body;
    }
}

// What the host gets is the same as from the document without them: the runs beside a mark join, a field takes its
// place with its own format, an empty paragraph keeps the format of its mark, and the fields after it keep their
// numbers.
TEST(Bookmarks, OfTheWordProcessorThatNothingNamesLeaveNoTrace) {
    const std::string bold = "<w:rPr><w:b/></w:rPr>";
    const std::string link = "<w:hyperlink w:anchor='Intro'>" + TextRun("to") + "</w:hyperlink>";
    const std::string mark_format = "<w:pPr><w:rPr><w:sz w:val='40'/></w:rPr></w:pPr>";
    const std::string shows_nothing = "<w:r><w:rPr><w:sz w:val='16'/></w:rPr><w:commentReference w:id='0'/></w:r>";
    // The marks go between the two strings of a pair. The pairs cover two runs that could join, a
    // field right after the marks, a link on either side, and paragraphs that are empty or hold no
    // visible text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {mark_format + TextRun("a", "<w:b/>"), TextRun("b", "<w:b/>")},
        {"", "<w:r>" + bold + "<w:fldChar w:fldCharType='begin'/></w:r><w:r>" + bold +
                 "<w:instrText>EQ x</w:instrText></w:r><w:r>" + bold + "<w:fldChar w:fldCharType='end'/></w:r>"},
        {link, link},
        {mark_format, ""},
        {mark_format, TextRun("a", "<w:b/>")},
        {shows_nothing, ""},
    };
    for (const auto& [before, after] : cases) {
        const auto document = [&](const std::string& marks) { return Docx(InParagraph(before + marks + after)); };
        // Whole results are compared byte by byte, so a leftover run, a shifted number or a
        // changed format would show even where the text is the same.
        EXPECT_EQ(ImportBytes(document(Bookmark(1, "_GoBack") + Bookmark(2, "_Toc3")), QN_HOST_FIELDS),
                  ImportBytes(document(""), QN_HOST_FIELDS))
            << before << after;
    }
    // The fields of the next block are numbered again too, where one of its numbers was that of the field before a cut.
    const auto cut = [](const std::string& marks) {
        const std::string date = "<w:fldSimple w:instr='DATE'>" + TextRun("x") + "</w:fldSimple>";
        // 59,999 letters and the "x" of the first field make 60,000 characters, so the cut falls
        // between the two fields.
        return Docx(InParagraph(marks + TextRun(std::string(59999, 'a')) + date + date) + Paragraph("after"));
    };
    EXPECT_EQ(ImportBytes(cut(Bookmark(1, "_GoBack")), QN_HOST_FIELDS), ImportBytes(cut(""), QN_HOST_FIELDS));
}

TEST(Bookmarks, InAnEmptyParagraphTakeTheFormatOfItsMark) {
    const std::string paragraph = InParagraph("<w:pPr><w:rPr><w:sz w:val='40'/></w:rPr></w:pPr>" + Bookmark(1, "a"));
    const HostView host = Import(Docx(paragraph + Paragraph("x")));
    EXPECT_EQ(TextWithFields(host), "{bookmark a|}\nx\n");
    // 40 half-points are 20 points or 400 twentieths of a point, so the bookmark's run has the
    // format of the paragraph mark and not the default.
    EXPECT_EQ(host.Runs().at(0).font.height, -400);
}

}  // namespace
}  // namespace qn::test
