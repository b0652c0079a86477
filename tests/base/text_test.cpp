#include "base/text.h"

#include <gtest/gtest.h>

#include "base/charset.h"

namespace qn {
namespace {

TEST(Text, ConvertsEverySequenceLengthOntoTheEndOfABuffer) {
    const std::u16string wide = u"\x7F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
    const std::string utf8 = "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
    std::u16string wide_out = u">";
    std::string utf8_out = ">";
    AppendUtf16(wide_out, utf8);
    AppendUtf8(utf8_out, wide);
    EXPECT_EQ(wide_out, u">" + wide);
    EXPECT_EQ(utf8_out, ">" + utf8);
}

TEST(Text, ReplacesWhatIsIllFormedAndKeepsWhatFollows) {
    for (const std::string bad : {"\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_EQ(ToUtf16(bad + "a" + bad), u"\uFFFDa\uFFFD");
    }
    EXPECT_EQ(ToUtf8(std::u16string{0xD800, u'a', 0xDC00, 0xDBFF}), "\uFFFDa\uFFFD\uFFFD");
}

TEST(Text, OnlyToUpperCharKnowsLettersBeyondAscii) {
    EXPECT_TRUE(WideEqualNoCaseN(u"Abcx", u"aBCy", 3));
    EXPECT_TRUE(WideEqualNoCaseN(u"ab", u"ab", 5));
    EXPECT_FALSE(WideEqualNoCaseN(u"ab", u"abc", 3));
    EXPECT_FALSE(EqualNoCase(u"ä", u"Ä"));
    EXPECT_FALSE(EqualNoCase(u"[", u"{"));

    std::u16string text = u"iä{ßж";
    for (char16_t& unit : text) unit = ToUpperChar(unit);
    EXPECT_EQ(text, u"IÄ{ßЖ");
}

TEST(Text, NeitherCutsNorKeepsHalfOfASurrogatePair) {
    // A pair, then lone halves: a high one before a letter, a low one, and a high one at the end.
    const std::u16string text{u'a', 0xD83D, 0xDE00, 0xD83D, u'b', 0xDE00, 0xD83D};
    EXPECT_TRUE(BeginsSurrogatePair(text, 1));
    for (const std::size_t index : {0, 2, 3, 5, 6}) EXPECT_FALSE(BeginsSurrogatePair(text, index)) << index;

    const std::size_t lengths[] = {0, 1, 1, 3, 3, 5, 6, 7, 7};
    for (std::size_t limit = 0; limit < std::size(lengths); ++limit) {
        EXPECT_EQ(CutText(text, limit), text.substr(0, lengths[limit])) << limit;
    }
    EXPECT_EQ(KeepXmlCharacters(text), (std::u16string{u'a', 0xD83D, 0xDE00, u'b'}));
}

TEST(Text, TrimsOnlyBlanks) {
    EXPECT_EQ(TrimSpaces(u"  \ta b\u00A0 "), u"\ta b\u00A0");
    EXPECT_EQ(TrimSpaces(u"   "), u"");
}

TEST(Text, ParseIntWrapsOrSaturates) {
    const struct {
        const char16_t* text;
        std::int32_t wrapped;
        std::int32_t saturated;
    } cases[] = {
        {u" \t-12abc", -12, -12},
        {u"+", 0, 0},
        {u"+-1", 0, 0},
        {u"3000000000", -1294967296, INT32_MAX},
        {u"-2147483649", INT32_MAX, INT32_MIN},
        {u"4294967296", -1, INT32_MAX},
        {u"-99999999999999999999999", -1, INT32_MIN},
    };
    for (const auto& [text, wrapped, saturated] : cases) {
        EXPECT_EQ(ParseInt(text), wrapped) << ToUtf8(text);
        EXPECT_EQ(ParseIntSaturating(text), saturated) << ToUtf8(text);
    }
    EXPECT_EQ(FormatInt(255, 16), u"ff");
    EXPECT_EQ(FormatInt(-25), u"-25");
}

TEST(Text, DecodesEntityNamesAndDecimalReferences) {
    const std::pair<const char16_t*, char16_t> cases[] = {
        {u"amp", u'&'},         {u"nbsp", 0xA0}, {u"#65", u'A'}, {u"#31", u'X'}, {u"#65536", u'X'},
        {u"#4294967361", u'X'}, {u"#x41", 0},    {u"#", 0},      {u"Amp", 0},    {u"", 0},
    };
    for (const auto& [text, unit] : cases) EXPECT_EQ(EntityCharCode(text), unit) << ToUtf8(text);
}

TEST(Charset, IsFoundByNameThenByItsLettersAndDigits) {
    EXPECT_EQ(FontCharsetFromName(u"SHIFT-JIS"), 128);
    EXPECT_EQ(FontCharsetFromName(u"KSC5601-1987"), 129);
    EXPECT_EQ(FontCharsetFromName(u"IBM-850"), 255);
    EXPECT_EQ(FontCharsetFromName(u"Windows-1251"), 204);
    EXPECT_EQ(FontCharsetFromName(u"iso-8859-9"), 162);
    for (const char16_t* name : {u"windows-1252", u"windows1251", u"iso-8859-2", u"latin2", u""}) {
        EXPECT_EQ(FontCharsetFromName(name), std::nullopt) << ToUtf8(name);
    }
}

TEST(Charset, OfRightToLeftCharacters) {
    const std::pair<char16_t, int> cases[] = {{u'A', 0},     {0x05D0, 177}, {0x0627, 178}, {0x0780, 0},
                                              {0xFB4F, 177}, {0xFB50, 178}, {0xFEFF, 0}};
    for (const auto& [unit, charset] : cases) EXPECT_EQ(RtlCharsetOfChar(unit), charset) << int{unit};
}

}  // namespace
}  // namespace qn
