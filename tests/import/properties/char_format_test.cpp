/*
 * Builds small documents from WordprocessingML fragments, imports them and compares the character
 * format that reaches the host with literal numbers. The helpers put properties either directly on
 * the run "x" or into a character style over the default paragraph style, because the two places
 * follow different rules for toggles, empty values and theme fonts. Both helpers and the page
 * colour test share one theme, so its accent and minor font reappear in the expected values.
 * Colours are RGB in the XML, but have red in the lowest byte in the host.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "support/host_document.h"

namespace qn::test {
namespace {

using testing::ElementsAre;

// A change to the accent also changes the expected 0xBD814F (its bytes reversed), 0xD7B395 (a
// tint) and 0x916036 (a shade).
const std::string kTheme =
    "<a:themeElements><a:clrScheme><a:accent1><a:srgbClr val='4F81BD'/></a:accent1></a:clrScheme>"
    "<a:fontScheme><a:minorFont><a:latin typeface='Minor'/></a:minorFont></a:fontScheme></a:themeElements>";

RunInfo DirectRun(const std::string& properties) {
    return Import(Docx("<w:p>" + TextRun("x", properties) + "</w:p>").Theme(kTheme)).RunWith("x");
}

// The run has a character style with `styled`, over a paragraph style with `inherited`.
RunInfo StyledRun(const std::string& inherited, const std::string& styled, const std::string& direct = "") {
    // The paragraph in the body names no style, so P applies to it only because it is the default.
    const std::string styles = "<w:style w:type='paragraph' w:styleId='P' w:default='1'><w:rPr>" + inherited +
                               "</w:rPr></w:style><w:style w:type='character' w:styleId='C'><w:rPr>" + styled +
                               "</w:rPr></w:style>";
    // `direct` follows the style reference within the same run properties and forms the topmost of
    // the three layers.
    const std::string body = "<w:p>" + TextRun("x", "<w:rStyle w:val='C'/>" + direct) + "</w:p>";
    return Import(Docx(body).Styles(styles).Theme(kTheme)).RunWith("x");
}

TEST(CharFormat, ARunReachesTheHostAlikeFromItsOwnPropertiesAndFromAStyle) {
    const std::string properties =
        "<w:rFonts w:ascii='Mono'/><w:b/><w:i/><w:dstrike/><w:u w:val='thick'/><w:sz w:val='24'/><w:position "
        "w:val='6'/>"
        "<w:vertAlign w:val='superscript'/><w:color w:val='FF0000'/><w:lang w:val='de-DE'/><w:noProof/>";
    const RunInfo strict = Import(Docx("<w:p>" + TextRun("x", properties) + "</w:p>").Strict()).RunWith("x");
    for (const RunInfo& run : {DirectRun(properties), StyledRun("", properties), strict}) {
        EXPECT_EQ(run.font.Face(), u"Mono");
        // Sizes come in half-points and heights go out as negative twips: 24 half-points are 12
        // pt, so 240.
        EXPECT_EQ(run.font.height, -240);
        EXPECT_EQ(run.font.weight, 700);
        EXPECT_EQ(run.font.italic, 1);
        EXPECT_EQ(run.font.strike_out, 1);
        // The thick line arrives as a single one.
        EXPECT_EQ(run.font.underline, HostUnderline::single);
        // The raise of 6 half-points is 60 twips, and superscript adds a quarter of the height,
        // 240 / 4 = 60.
        EXPECT_EQ(run.baseline, 120);
        EXPECT_EQ(run.color, 0x000000FFU);
        EXPECT_EQ(run.background, 0x50000000U);
        EXPECT_EQ(run.extension.language, 0x0407);
        EXPECT_EQ(run.extension.no_proof, 1);
    }
}

TEST(CharFormat, OnlyFourUnderlinesReachTheHost) {
    // The first pair is spelled out to give the list its element type. A known but unsupported
    // kind such as "wavyHeavy" gives 0, whereas an unknown word falls back to 1.
    for (const auto& [word, expected] : {std::pair{"double", 2}, {"words", 5}, {"wavyHeavy", 0}, {"bogus", 1}}) {
        EXPECT_EQ(DirectRun("<w:u w:val='" + std::string(word) + "'/>").font.underline, HostUnderline(expected))
            << word;
    }
    // An underline without a value does not reset the style's double one.
    EXPECT_EQ(StyledRun("", "<w:u w:val='double'/>", "<w:u/>").font.underline, HostUnderline::double_);
}

TEST(CharFormat, ComplexScriptRunsUseTheirOwnSizeAndWeight) {
    // `w:cs` makes the run take `szCs` and `bCs`. The plain `w:i` then has no effect, as there is
    // no `iCs`, and the subscript is a quarter of the complex script height: 320 / 4 = 80.
    const RunInfo run =
        DirectRun("<w:cs/><w:i/><w:bCs/><w:sz w:val='20'/><w:szCs w:val='32'/><w:vertAlign w:val='subscript'/>");
    EXPECT_EQ(run.font.height, -320);
    EXPECT_EQ(run.font.weight, 700);
    EXPECT_EQ(run.font.italic, 0);
    EXPECT_EQ(run.baseline, -80);
}

TEST(CharFormat, AbsurdNumbersSaturate) {
    // 3277 half-points would be 32770 twips, just past the limit of 32767.
    EXPECT_EQ(DirectRun("<w:sz w:val='3277'/>").font.height, -32767);
    // As a signed 32-bit number this size would be -1, so it must be clamped before it is
    // narrowed.
    EXPECT_EQ(DirectRun("<w:sz w:val='4294967295'/>").font.height, -32767);
    EXPECT_EQ(DirectRun("<w:position w:val='2147483647'/>").baseline, 960);
    EXPECT_EQ(DirectRun("<w:position w:val='-2147483648'/>").baseline, -960);
}

TEST(CharFormat, BackgroundAndContrast) {
    constexpr std::uint32_t kAuto = 0x40000000;
    constexpr std::uint32_t kNone = 0x50000000;
    // Text of automatic colour turns white on shading up to 3C3C3C and stays automatic from 3D3D3D
    // on. An explicit colour is kept, and a black highlight, which beats the shading, does not
    // trigger the switch. A pattern of 25 % black on white leaves 255 * 0.75 = 191, or BF. The
    // theme fill beats the literal one; tint 99 is 0.6, so red 4F becomes 79 * 0.6 + 255 * 0.4 =
    // 149, or 95.
    const std::tuple<const char*, std::uint32_t, std::uint32_t> cases[] = {
        {"<w:shd w:val='clear' w:fill='000000'/>", 0x000000, 0xFFFFFF},
        {"<w:shd w:val='clear' w:fill='3C3C3C'/>", 0x3C3C3C, 0xFFFFFF},
        {"<w:shd w:val='clear' w:fill='3D3D3D'/>", 0x3D3D3D, kAuto},
        {"<w:shd w:val='clear' w:fill='FFFFFF'/>", 0xFFFFFF, kAuto},
        {"<w:shd w:val='clear' w:fill='000000'/><w:color w:val='000080'/>", 0x000000, 0x800000},
        {"<w:shd w:val='clear' w:fill='FF0000'/><w:highlight w:val='black'/>", 0x000000, kAuto},
        {"<w:shd w:val='pct25' w:color='000000' w:fill='FFFFFF'/>", 0xBFBFBF, kAuto},
        {"<w:shd w:val='pct25' w:color='auto' w:fill='auto'/>", 0xBFBFBF, kAuto},
        {"<w:shd w:val='solid' w:color='00FF00' w:fill='FF0000'/>", 0x00FF00, kAuto},
        {"<w:shd w:val='horzStripe' w:color='000000' w:fill='FFFF00'/>", 0x00FFFF, kAuto},
        {"<w:shd w:val='nil' w:fill='FFFF00'/>", 0x00FFFF, kAuto},
        {"<w:shd w:val='clear' w:fill='FFFF00' w:themeFill='accent1' w:themeFillTint='99'/>", 0xD7B395, kAuto},
        {"<w:shd w:val='clear' w:fill='auto'/>", kNone, kAuto},
        {"<w:shd w:val='bogus' w:fill='FFFF00'/>", kNone, kAuto},
    };
    for (const auto& [properties, background, color] : cases) {
        const RunInfo run = DirectRun(properties);
        EXPECT_EQ(run.background, background) << properties;
        EXPECT_EQ(run.color, color) << properties;
    }
}

TEST(CharFormat, AStyleTogglesWhereARunSets) {
    // In a style, `w:b` flips the state built up so far and `w:b` with 0 clears it. Bold below,
    // then off and flipped again, therefore ends bold.
    EXPECT_EQ(StyledRun("<w:b/>", "<w:b/>").font.weight, 400);
    EXPECT_EQ(StyledRun("<w:b/>", "<w:b/><w:b/>").font.weight, 700);
    EXPECT_EQ(StyledRun("<w:b/>", "<w:b w:val='0'/>").font.weight, 400);
    EXPECT_EQ(StyledRun("<w:b/>", "<w:b w:val='0'/><w:b/>").font.weight, 700);
    EXPECT_EQ(StyledRun("<w:b/>", "", "<w:b w:val='maybe'/>").font.weight, 700);
    // Double strike does not flip: set in both styles, it stays on.
    EXPECT_EQ(StyledRun("<w:dstrike/>", "<w:dstrike/>").font.strike_out, 1);
}

TEST(CharFormat, AStylePassesOverWhatWouldResetARun) {
    const std::string inherited = "<w:sz w:val='30'/><w:shd w:val='clear' w:fill='FFFF00'/>";
    const std::string empty = "<w:sz w:val='0'/><w:shd/>";
    // In a style, a zero size and an empty shading count as absent, so the 15 pt and the yellow
    // from below show through.
    EXPECT_EQ(StyledRun(inherited, empty).font.height, -300);
    EXPECT_EQ(StyledRun(inherited, empty).background, 0x00FFFFU);
    // Directly on the run the same elements do count: they set the height to 0 and remove the
    // background.
    EXPECT_EQ(StyledRun(inherited, "", empty).font.height, 0);
    EXPECT_EQ(StyledRun(inherited, "", empty).background, 0x50000000U);
}

TEST(CharFormat, AColorEndsTheInheritedThemeColor) {
    const std::string themed = "<w:color w:val='auto' w:themeColor='accent1'/>";
    EXPECT_EQ(StyledRun(themed, "").color, 0xBD814FU);
    // The new element has no theme attribute, and that alone must drop the inherited accent.
    EXPECT_EQ(StyledRun(themed, "<w:color w:val='auto'/>").color, 0x40000000U);
    EXPECT_EQ(StyledRun(themed, "", "<w:color w:val='auto'/>").color, 0x40000000U);
}

TEST(CharFormat, AFaceEndsTheInheritedThemeFont) {
    const std::string themed = "<w:rFonts w:asciiTheme='minorHAnsi'/>";
    const std::string both = "<w:rFonts w:asciiTheme='minorHAnsi' w:ascii='Mono'/>";
    // Only the complex script face is named here, so the theme font for ASCII text stays.
    EXPECT_EQ(StyledRun(themed, "<w:rFonts w:cs='Mono'/>").font.Face(), u"Minor");
    EXPECT_EQ(StyledRun(themed, "<w:rFonts w:ascii='Mono'/>").font.Face(), u"Mono");
    // Within one element of a style the theme font wins even when the face is written after it. On
    // a run the later attribute wins, as the next two checks show.
    EXPECT_EQ(StyledRun("", both).font.Face(), u"Minor");
    EXPECT_EQ(DirectRun(both).font.Face(), u"Mono");
    EXPECT_EQ(DirectRun("<w:rFonts w:ascii='Mono' w:asciiTheme='minorHAnsi'/>").font.Face(), u"Minor");
}

TEST(CharFormat, TheMarkHasItsOwnFormat) {
    const HostView host = Import(Docx(Paragraph("x", "<w:rPr><w:b/></w:rPr>")));
    // The paragraph mark arrives as a run of its own with the text "\n"; bold inside the
    // paragraph's `rPr` goes to it alone.
    EXPECT_THAT(host.RunTexts(), ElementsAre("x", "\n"));
    EXPECT_EQ(host.RunWith("x").font.weight, 400);
    EXPECT_EQ(host.RunWith("x").extension.language, 0);
    EXPECT_EQ(host.RunWith("\n").font.weight, 700);
}

TEST(Background, GivesThePageColor) {
    constexpr std::string_view kShown = "<w:displayBackgroundShape/>";
    // The shade BF lowers the lightness and keeps the hue: accent red 4F becomes 36, where scaling
    // each channel by BF/FF would give 3B. A background with a `v:background` child counts as
    // having no colour.
    const std::tuple<const char*, std::string_view, std::uint32_t> cases[] = {
        {"<w:background w:color='FF0000'/>", kShown, 0x0000FF},
        {"<w:background w:color='auto'/>", kShown, QN_NO_COLOR},
        {"<w:background w:color='FF0000' w:themeColor='accent1' w:themeShade='BF'/>", kShown, 0x916036},
        {"<w:background w:color='FF0000'><v:background/></w:background>", kShown, QN_NO_COLOR},
        // A reader shows the page white where the settings do not ask for its colour.
        {"<w:background w:color='FF0000'/>", "", QN_NO_COLOR},
        {"<w:background w:color='FF0000'/>", "<w:displayBackgroundShape w:val='0'/>", QN_NO_COLOR},
    };
    for (const auto& [background, settings, expected] : cases) {
        HostParamRecord params = HostParams();
        params.page_color = QN_NO_COLOR;
        ImportBytes(
            Docx().Document(background + std::string("<w:body><w:p/></w:body>")).Theme(kTheme).Settings(settings),
            &params);
        EXPECT_EQ(std::uint32_t{params.page_color}, expected) << background << settings;
    }
}

}  // namespace
}  // namespace qn::test
