/*
 * Checks how fonts are normalised and stored in the FontTable, and how imported text is split into
 * runs by font, charset and language. The first tests call the table directly; the later ones
 * import a paragraph through Choices and compare its runs. Neighbouring characters with the same
 * outcome share a run, so each expected list shows both the font chosen and where the text is
 * split.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "import/features/fonts/code_page_signatures.h"
#include "import/features/fonts/font_table.h"
#include "support/host_document.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

// The runs of the first paragraph, without its mark, as "text|face|charset".
std::vector<std::string> Choices(const std::string& runs, const std::string& font_table = "") {
    // The bold mark differs from the text in its formatting, so it forms a run of its own and the
    // loop can stop at it.
    const std::string mark = "<w:pPr><w:rPr><w:b/></w:rPr></w:pPr>";
    std::vector<std::string> choices;
    for (const RunInfo& run : Import(Docx("<w:p>" + mark + runs + "</w:p>").FontTable(font_table)).Runs()) {
        if (run.text == "\n") break;
        choices.push_back(run.text + "|" + ToUtf8(run.font.Face()) + "|" + std::to_string(run.font.charset));
    }
    return choices;
}

std::string FontXml(const std::string& name, const std::string& content) {
    return "<w:font w:name='" + name + "'>" + content + "</w:font>";
}

// A different face in each slot shows which slot a character took. With the same face in all four,
// only charset or language can split the text.
const std::string kFourFonts = "<w:rFonts w:ascii='A' w:hAnsi='H' w:eastAsia='E' w:cs='C'/>";
const std::string kOneFont = "<w:rFonts w:ascii='F' w:hAnsi='F' w:eastAsia='F' w:cs='F'/>";

TEST(FontTable, NormalisesFacesAndCharsets) {
    // A script suffix is removed from the face and sets the charset: Cyr gives 204 even over 128.
    // A name that is nothing but a suffix stays whole. Known symbol fonts get their usual
    // spelling, charset 2 and pitch 2, but only on a full match, so Wingdingsx is left alone. Some
    // faces decide the charset without a suffix, as Russian Baltica does, and charset 78 is turned
    // into 128.
    const std::tuple<std::u16string, int, std::u16string, int, int> cases[] = {
        {u"Arial Cyr", 0, u"Arial", 204, 0},
        {u"Courier New Cyr", 128, u"Courier New", 204, 0},
        {u"Courier New", 128, u"Courier New", 0, 0},
        {u"MS Mincho Western", 0, u"MS Mincho", 128, 0},
        {u"Arial Western", 238, u"Arial", 238, 0},
        {u" CE", 0, u" CE", 0, 0},
        {u"WINGDINGS 2", 1, u"Wingdings 2", 2, 2},
        {u"Wingdings-Regular", 0, u"Wingdings", 2, 2},
        {u"Wingdingsx", 0, u"Wingdingsx", 0, 0},
        {u"zapf dingbats", 0, u"ZapfDingbats", 2, 2},
        {u"Bookshelf Symbol 7", 255, u"Bookshelf Symbol 7", 2, 2},
        {u"MS LineDraw", 204, u"MS LineDraw", 204, 1},
        {u"Russian Baltica", 0, u"Russian Baltica", 204, 0},
        {u"courier", 78, u"courier", 128, 0x30},
    };
    for (const auto& [face, charset, host_face, host_charset, pitch_and_family] : cases) {
        SCOPED_TRACE(ToUtf8(face));
        FontTable fonts;
        FontEntry font(face);
        font.record.charset = static_cast<std::uint8_t>(charset);
        const FontRec& record = fonts[fonts.CommitFontEntry(font)].record;
        EXPECT_EQ(record.Face(), host_face);
        EXPECT_EQ(record.charset, host_charset);
        EXPECT_EQ(record.pitch_and_family, pitch_and_family);
    }
}

// The second round must find every font at the index given in the first. Case is ignored, but
// another charset makes another entry, so Plain Cyr is not Plain. The name of 40 characters is
// stored with 31, so a lookup has to cut it in the same way or it would add the font again.
TEST(FontTable, ANameIsAddedOnlyOnce) {
    FontTable fonts;
    const std::u16string endless(40, u'n');
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(fonts.FindOrAddFont(u"Plain"), 0U);
        EXPECT_EQ(fonts.FindOrAddFont(u"PLAIN"), 0U);
        EXPECT_EQ(fonts.FindOrAddFont(u"Plain Cyr"), 1U);
        EXPECT_EQ(fonts.FindOrAddFont(endless), 2U);
        EXPECT_EQ(fonts.FindOrAddSymbolFont(endless), 3U);
        EXPECT_EQ(fonts.FindOrAddSymbolFont(u"Zapf Dingbats"), 4U);
    }
    EXPECT_EQ(fonts[2].record.Face(), endless.substr(0, 31));
}

TEST(FontTable, ASymbolPrefersTheSymbolCharsetThenAnsi) {
    FontTable fonts;
    const auto add = [&fonts](std::uint8_t charset) {
        FontEntry font(u"F");
        font.record.charset = charset;
        fonts.CommitFontEntry(font);
    };
    // A font with charset 204 does not serve for symbols, so a new entry is made at index 1. Once
    // an ANSI entry exists at index 2 it is preferred, and from the moment charset 2 is there, at
    // index 4, it wins even for a name with a script suffix.
    add(204);
    EXPECT_EQ(fonts.FindOrAddSymbolFont(u"f"), 1U);
    add(0);
    add(0);
    EXPECT_EQ(fonts.FindOrAddSymbolFont(u"f"), 2U);
    EXPECT_EQ(fonts.FindOrAddSymbolFont(u"f Greek"), 3U);
    add(2);
    EXPECT_EQ(fonts.FindOrAddSymbolFont(u"f Greek"), 4U);
}

TEST(FontTable, OnlyAFontInstalledUnderItsNameGivesASignature) {
    FontTable fonts([](const platform::FontQuery& query) -> std::optional<platform::RealizedFont> {
        if (query.face == u"Broken") return std::nullopt;
        return platform::RealizedFont{u"Installed", {{1}, {4}}};
    });
    // The suffix is removed before the names are compared, so this one matches. A font realised
    // under another name says nothing about the one asked for, and its signature stays unknown.
    EXPECT_EQ(fonts[fonts.FindOrAddFont(u"Installed Cyr")].signature.code_pages[0], 4U);
    EXPECT_FALSE(fonts[fonts.FindOrAddFont(u"Missing")].IsSignatureKnown());
    EXPECT_FALSE(fonts[fonts.FindOrAddFont(u"Broken")].IsSignatureKnown());

    // A signature that comes with the entry is kept and not replaced by the platform's 4.
    FontEntry described(u"Installed");
    described.signature = {{1}, {8}};
    EXPECT_EQ(fonts[fonts.CommitFontEntry(described)].signature.code_pages[0], 8U);
}

TEST(FontTable, ThePartDescribesTheFonts) {
    // The hexadecimal w:val goes before w:characterSet, so F gets EE, which is 238, while G has
    // only the name and gets 128. Charset 4D is stored as 0. The second family, auto, does not
    // undo swiss, and together with the fixed pitch that makes 0x21. The run written with f takes
    // the spelling F of the table.
    const std::string table =
        "<w:font><w:charset w:val='A1'/></w:font>" +
        FontXml("F",
                "<w:charset w:val='EE' w:characterSet='Shift_JIS'/><w:pitch w:val='fixed'/><w:family w:val='swiss'/>"
                "<w:family w:val='auto'/>") +
        FontXml("G", "<w:charset w:characterSet='Shift_JIS'/>") + FontXml("M", "<w:charset w:val='4D'/>");
    const auto run_in = [](const std::string& face) { return TextRun(face, "<w:rFonts w:ascii='" + face + "'/>"); };
    EXPECT_THAT(Choices(run_in("f") + run_in("G") + run_in("M") + run_in("Arial Cyr") + TextRun("plain"), table),
                ElementsAre("f|F|238", "G|G|128", "M|M|0", "Arial Cyr|Arial|204", "plain|Times New Roman|0"));
    EXPECT_EQ(Import(Docx("<w:p>" + run_in("F") + "</w:p>").FontTable(table)).RunWith("F").font.pitch_and_family, 0x21);
}

// ASCII takes the A slot, other Latin letters and the dash H, and ideographs, the emoji and the
// full-width letter E. Hebrew and Arabic letters stay in A here but get their own charsets, 177
// and 178. The w:cs property overrules all this and puts the whole run in C.
TEST(FontChoice, EachScriptTakesItsSlot) {
    EXPECT_THAT(Choices(TextRun("a\u00E9\u4E00\U0001F600b\u05D0\u0627c\u2014\uFF21", kFourFonts)),
                ElementsAre("a|A|0", "\u00E9|H|0", "\u4E00\U0001F600|E|0", "b|A|0", "\u05D0|A|177", "\u0627|A|178",
                            "c|A|0", "\u2014|H|0", "\uFF21|E|0"));
    EXPECT_THAT(Choices(TextRun("a\u4E00", kFourFonts + "<w:cs/>")), ElementsAre("a\u4E00|C|0"));
}

// The hint alone moves only the section sign and the dash. An East Asian font with charset 134
// also takes U+0101, and Chinese as the East Asian language takes U+00E9 as well, while U+00C0
// stays with H in each case.
TEST(FontChoice, TheHintMovesSharedCharactersToTheEastAsianFont) {
    const std::string text = "\u00A7\u2014\u0101\u00E9\u00C0";
    const std::string hinted = kFourFonts + "<w:rFonts w:hint='eastAsia'/>";
    EXPECT_THAT(Choices(TextRun(text, hinted)), ElementsAre("\u00A7\u2014|E|0", "\u0101\u00E9\u00C0|H|0"));
    EXPECT_THAT(Choices(TextRun(text, hinted), FontXml("E", "<w:charset w:val='86'/>")),
                ElementsAre("\u00A7\u2014\u0101|E|134", "\u00E9\u00C0|H|0"));
    EXPECT_THAT(Choices(TextRun(text, hinted + "<w:lang w:eastAsia='zh-CN'/>")),
                ElementsAre("\u00A7\u2014\u0101\u00E9|E|0", "\u00C0|H|0"));
}

// The font is the same for both letters, so the split comes from the language alone: the ideograph
// takes the East Asian one.
TEST(FontChoice, ALanguageOfItsOwnStartsARun) {
    const HostView host =
        Import(Docx("<w:p>" + TextRun("a\u4E00", kOneFont + "<w:lang w:val='en-US' w:eastAsia='ja-JP'/>") + "</w:p>"));
    EXPECT_EQ(host.RunWith("a").extension.language, 0x0409);
    EXPECT_EQ(host.RunWith("\u4E00").extension.language, 0x0411);
}

// After the Cyrillic letter the run goes on for as long as its code page can hold the text. The b
// belongs to no particular page and the ellipsis has the Cyrillic bit among its own, so both stay
// at 204, but U+00E9 does not fit and goes back to 0. If either signature field lacks the needed
// bits, the text is not split at all.
TEST(FontChoice, ASignatureGivesCharsetsToAnAnsiFont) {
    const std::string run = TextRun("a\u0410 b\u2026\u00E9\u0141\u0391", kOneFont);
    EXPECT_THAT(Choices(run, FontXml("F", "<w:sig w:usb0='00000001' w:csb0='000001FF'/>")),
                ElementsAre("a|F|0", "\u0410 b\u2026|F|204", "\u00E9|F|0", "\u0141|F|238", "\u0391|F|161"));
    EXPECT_EQ(Choices(run, FontXml("F", "<w:sig w:usb0='00000001' w:csb0='00000001'/>")).size(), 1U);
    EXPECT_EQ(Choices(run, FontXml("F", "<w:sig w:usb0='00000000' w:csb0='000001FF'/>")).size(), 1U);

    // Each bit is a code page as in the signature of a font, such as 0x4 for Cyrillic and 0x8 for
    // Greek. A value of 0 means that the character points to none of them.
    const std::pair<char16_t, CodePageBits> bits[] = {
        {0x007A, 0},       {0x00A0, 0x101FF}, {0x00C0, 0x111},   {0x0100, 0x80},    {0x0391, 0x20008},
        {0x0410, 0x20004}, {0x05D0, 0x20},    {0x0627, 0x40},    {0x0E01, 0x10000}, {0x2026, 0x301FF},
        {0x20AC, 0x101FF}, {0x2103, 0},       {0x2116, 0x20004}, {0x2122, 0x1FF},   {0x4E00, 0}};
    for (const auto& [c, expected] : bits) EXPECT_EQ(CharCodePageBits(c), expected) << int{c};
}

// B1 is 177, yet the Latin letters on both sides of the Hebrew one get 0 rather than the charset
// declared for the font.
TEST(FontChoice, LatinTextInAHebrewFontIsAnsi) {
    EXPECT_THAT(Choices(TextRun("ab\u05D0c", kOneFont), FontXml("F", "<w:charset w:val='B1'/>")),
                ElementsAre("ab|F|0", "\u05D0|F|177", "c|F|0"));
}

// The host knows the direction of text by its charset alone, so the script overrules the charset of the font.
TEST(FontChoice, RightToLeftTextInAFontOfAnotherCodePageKeepsItsScript) {
    const std::string eastern = FontXml("F", "<w:charset w:val='EE'/>");
    // The quotation mark between the Hebrew letters goes with them, so the word stays in one run.
    EXPECT_THAT(Choices(TextRun("a ", kOneFont) + TextRun("ש\"א", kOneFont + "<w:rtl/>"), eastern),
                ElementsAre("a |F|238", "ש\"א|F|177"));
    EXPECT_THAT(Choices(TextRun("bا", kOneFont), eastern), ElementsAre("b|F|238", "ا|F|178"));
}

// A digit has no script of its own. Hebrew, Arabic and Urdu as the bidi language decide the
// charset directly; any other, such as en-US here, follows the Hebrew text before it, or gives 178
// when there is none.
TEST(FontChoice, NeutralTextInARightToLeftRunIsHebrewOrArabic) {
    const auto digit_in = [](const std::string& language) {
        return TextRun("1", kFourFonts + "<w:rtl/><w:lang w:bidi='" + language + "'/>");
    };
    const std::string hebrew = TextRun("\u05D0", kOneFont);
    EXPECT_THAT(Choices(digit_in("he-IL")), ElementsAre("1|C|177"));
    EXPECT_THAT(Choices(digit_in("en-US")), ElementsAre("1|C|178"));
    EXPECT_EQ(Choices(hebrew + digit_in("en-US")).back(), "1|C|177");
    EXPECT_EQ(Choices(hebrew + digit_in("ar-SA")).back(), "1|C|178");
    EXPECT_EQ(Choices(hebrew + digit_in("ur-PK")).back(), "1|C|178");
}

// F080 is stored as 80, which the Windows Latin code page shows as the euro sign, and 95 in Symbol
// becomes the bullet in the same way. Arial is no symbol font, so its 95 stays U+0095. Without a
// font, or with a code of three digits, the symbol is left out and the letters around it join in
// one run.
TEST(Symbol, IsWrittenInItsOwnFont) {
    const auto around = [](const std::string& attributes) {
        return Choices("<w:r><w:rPr>" + kOneFont + "</w:rPr><w:t>a</w:t><w:sym " + attributes + "/><w:t>b</w:t></w:r>");
    };
    EXPECT_THAT(around("w:font='Wingdings' w:char='F080'"), ElementsAre("a|F|0", "\u20AC|Wingdings|2", "b|F|0"));
    EXPECT_EQ(around("w:char='0095' w:font='Symbol'").at(1), "\u2022|Symbol|2");
    EXPECT_EQ(around("w:font='Arial' w:char='0095'").at(1), "\xC2\x95|Arial|0");
    EXPECT_THAT(around("w:char='F080'"), ElementsAre("ab|F|0"));
    EXPECT_THAT(around("w:font='Symbol' w:char='F08'"), ElementsAre("ab|F|0"));
}

}  // namespace
}  // namespace qn::test
