/*
 * Corrects one font record in place, in steps whose order matters. ValidateFontRecord first
 * reduces the charset to one of a fixed set, then looks the face up among the well-known ones to
 * correct its charset, pitch or family, and last cuts a charset suffix off the name. The lookup
 * thus sees the name with its suffix: "Courier New Cyr" is not treated as "Courier New", but
 * becomes that face with the Cyrillic charset in the last step.
 */
#include "import/features/fonts/known_fonts.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/charset.h"
#include "base/text.h"

namespace qn {
namespace {

constexpr std::u16string_view kWingdings = u"Wingdings";
constexpr std::u16string_view kZapfDingbats = u"ZapfDingbats";
constexpr std::u16string_view kMincho = u"MS Mincho";

// What Treat does to a font. `modern` and `roman` overwrite pitch and family outright, the symbol
// ones fill in what is missing, and the last three touch nothing but the charset.
enum class Treatment { symbol, fixedPitchSymbol, modern, roman, japanese, neverJapanese, cyrillic };

struct KnownFont {
    std::u16string_view face;
    Treatment treatment = Treatment::symbol;
    // The face is just the start of the name, so "QnFntB" also matches "QnFntB2".
    bool is_prefix = false;
};

constexpr auto kKnownFontTable = std::to_array<KnownFont>({
    {u"Bookshelf Symbol ", Treatment::symbol, true},
    {u"Courier", Treatment::modern},
    {u"Courier New", Treatment::neverJapanese},
    {u"ER Kurier 1251", Treatment::cyrillic},
    {u"Marlett", Treatment::symbol},
    {u"Monotype Sorts", Treatment::symbol},
    {u"MS LineDraw", Treatment::fixedPitchSymbol},
    {kMincho, Treatment::japanese},
    {u"MT Extra", Treatment::symbol},
    {u"QnFntB", Treatment::symbol, true},
    {u"QnFntN", Treatment::symbol, true},
    {u"Russian Baltica", Treatment::cyrillic},
    {u"StarBats", Treatment::symbol},
    {u"StarMath", Treatment::symbol},
    {u"Symbol", Treatment::symbol},
    {u"Times New Roman", Treatment::roman},
    {u"Webdings", Treatment::symbol},
    {kZapfDingbats, Treatment::symbol},
    {u"\uFF2D\uFF33 \u660E\u671D", Treatment::japanese},  // MS Mincho in Japanese
});

struct FontNameSuffix {
    std::u16string_view text;
    std::uint8_t charset = 0;
};

constexpr auto kFontNameSuffixes = std::to_array<FontNameSuffix>({
    {u" Baltic", kBalticCharset},
    {u" CE", kEastEuropeanCharset},
    {u" Cyr", kCyrillicCharset},
    {u" Greek", kGreekCharset},
    {u" Tur", kTurkishCharset},
    {u" Western", kAnsiCharset},
    {u" (Arabic)", kArabicCharset},
    {u" (Hebrew)", kHebrewCharset},
    {u" (Thai)", kThaiCharset},
    {u" (Vietnamese)", kVietnameseCharset},
});

// A charset outside the list becomes ANSI, which is why ANSI itself is not in it. The Mac form of
// Shift-JIS is mapped before the search, or it would turn into ANSI too.
std::uint8_t KnownCharset(std::uint8_t charset) {
    constexpr std::array kKnown{
        kDefaultCharset, kSymbolCharset, kMacCharset,      kShiftJisCharset, kHangulCharset,      kJohabCharset,
        kGb2312Charset,  kBig5Charset,   kGreekCharset,    kTurkishCharset,  kVietnameseCharset,  kHebrewCharset,
        kArabicCharset,  kBalticCharset, kCyrillicCharset, kThaiCharset,     kEastEuropeanCharset};
    if (charset == kMacShiftJisCharset) return kShiftJisCharset;
    return std::ranges::find(kKnown, charset) == kKnown.end() ? kAnsiCharset : charset;
}

// Fills gaps only: a pitch that is already set stays, and so does a charset other than ANSI or the
// default one, such as Greek.
void MakeSymbolFont(FontRec& font, std::uint8_t pitch) {
    if ((font.pitch_and_family & FontRec::kPitchMask) == 0) font.pitch_and_family |= pitch;
    if (font.charset == kAnsiCharset || font.charset == kDefaultCharset) font.charset = kSymbolCharset;
}

void Treat(FontRec& font, Treatment treatment) {
    switch (treatment) {
    case Treatment::symbol: MakeSymbolFont(font, FontRec::kVariablePitch); break;
    case Treatment::fixedPitchSymbol: MakeSymbolFont(font, FontRec::kFixedPitch); break;
    case Treatment::modern: font.pitch_and_family = FontRec::kModern; break;
    case Treatment::roman: font.pitch_and_family = FontRec::kRoman | FontRec::kVariablePitch; break;
    case Treatment::japanese: font.charset = kShiftJisCharset; break;
    case Treatment::neverJapanese:
        if (font.charset == kShiftJisCharset) font.charset = kAnsiCharset;
        break;
    case Treatment::cyrillic:
        if (font.charset == kAnsiCharset) font.charset = kCyrillicCharset;
        break;
    }
}

// "Wingdings", "Wingdings2" or "Wingdings 3".
bool IsWingdings(std::u16string_view face) {
    if (!WideEqualNoCaseN(face, kWingdings, kWingdings.size())) return false;
    std::u16string_view number = face.substr(kWingdings.size());
    if (number.empty()) return true;
    // A lone space is not removed, since `front` below needs a character to read. "Wingdings "
    // then fails the digit test, while "Wingdings 3" passes with "3".
    if (number.size() > 1 && number.front() == u' ') number.remove_prefix(1);
    return IsAsciiDigit(number.front()) && number.front() != u'0';
}

void TreatKnownFace(FontRec& font, std::u16string& face) {
    if (EqualNoCase(face, u"Wingdings-Regular")) face = kWingdings;
    if (EqualNoCase(face, u"Zapf Dingbats")) face = kZapfDingbats;

    if (IsWingdings(face)) {
        // Restores the usual case of the name and leaves the number behind it: "WINGDINGS 2"
        // becomes "Wingdings 2".
        std::ranges::copy(kWingdings, face.begin());
        return Treat(font, Treatment::symbol);
    }
    for (const KnownFont& known : kKnownFontTable) {
        if (WideEqualNoCaseN(face, known.face, known.is_prefix ? known.face.size() : FontRec::kFaceSize)) {
            return Treat(font, known.treatment);
        }
    }
}

void CutCharsetSuffix(FontRec& font, std::u16string& face) {
    for (const FontNameSuffix& suffix : kFontNameSuffixes) {
        // The size test keeps a name that consists of a suffix alone from becoming empty.
        if (face.size() <= suffix.text.size() || !face.ends_with(suffix.text)) continue;
        face.resize(face.size() - suffix.text.size());
        if (suffix.charset != kAnsiCharset) {
            // " Western" leaves the charset alone except for MS Mincho, which the table did not
            // match while the suffix was on and which therefore gets its Japanese charset here.
            font.charset = suffix.charset;
        } else if (EqualNoCase(face, kMincho)) {
            font.charset = kShiftJisCharset;
        }
        return;
    }
}

}  // namespace

void ValidateFontRecord(FontRec& font) {
    font.charset = KnownCharset(font.charset);
    std::u16string face = font.Face();
    TreatKnownFace(font, face);
    CutCharsetSuffix(font, face);
    font.SetFace(face);
}

}  // namespace qn
