/*
 * Writes /word/fontTable.xml with one element for each font in the list. Character set, family and
 * pitch come from the font's record, where family and pitch share a byte that two helpers take
 * apart.
 */
#include "export/parts/font_table.h"

#include <array>

#include "base/vocabulary/values.h"
#include "export/font_list.h"
#include "export/package/package.h"
#include "export/properties/colors.h"

namespace qn {
namespace {

// By the high four bits of the pitch-and-family byte.
ST_FontFamily Family(std::uint8_t pitch_and_family) {
    // The position in the array is the value of the high bits, so the order must stay.
    constexpr std::array kFamilies{ST_FontFamily::auto_,  ST_FontFamily::roman,  ST_FontFamily::swiss,
                                   ST_FontFamily::modern, ST_FontFamily::script, ST_FontFamily::decorative};
    // 0x22 gives 2, which is swiss. Values of 6 and above have no entry and fall back to auto.
    const std::size_t family = pitch_and_family >> 4;
    return family < kFamilies.size() ? kFamilies[family] : ST_FontFamily::auto_;
}

// By its low two bits.
ST_Pitch Pitch(std::uint8_t pitch_and_family) {
    constexpr std::array kPitches{ST_Pitch::default_, ST_Pitch::fixed, ST_Pitch::variable, ST_Pitch::default_};
    // The remainder by four is the low two bits, so the index is always in range: 0x22 gives 2,
    // which is variable. The array must keep its four entries for this to hold.
    return kPitches[pitch_and_family % kPitches.size()];
}

void WriteFont(CXmlNode fonts, const ExportFont& font) {
    const CXmlNode element = fonts.AddChild(Element::font).SetAttr(Attribute::name, font.face);
    const auto charset = HexDigits(font.charset);
    // Built from pointer and length, so the digits need no terminator.
    element.AddVal(Element::charset, std::string_view(charset.data(), charset.size()));
    element.AddVal(Element::family, Family(font.pitch_and_family));
    element.AddVal(Element::pitch, Pitch(font.pitch_and_family));
}

}  // namespace

void WriteFontTable(CFPackage& package, const FontList& fonts) {
    CFPackagePart& part = package.CreatePart(u"/word/fontTable.xml", ContentKind::fontTable).part;
    const CXmlNode root = part.CreateRootElement(Namespace::w, Element::fonts);
    for (const ExportFont& font : fonts.Fonts()) WriteFont(root, font);
    part.Flush();
}

}  // namespace qn
