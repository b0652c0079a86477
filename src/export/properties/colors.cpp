/*
 * Turns host colours into the text of colour attributes and puts that text into shading elements.
 */
#include "export/properties/colors.h"

#include "base/color.h"
#include "base/vocabulary/values.h"
#include "hostdoc/document_setup.h"

namespace qn {

ColorText FormatColorValue(std::uint32_t color, ColorPrefix prefix) {
    if (!FillColorOf(color)) {
        return {{'a', 'u', 't', 'o'}, 4};
    }
    ColorText text;
    if (prefix == ColorPrefix::hash) text.characters[text.length++] = '#';
    // Red goes first: red 255, green 128 and blue 0 give FF8000. With the hash that makes seven
    // characters, which fills the array.
    for (const std::uint8_t channel : {RedOf(color), GreenOf(color), BlueOf(color)}) {
        for (const char digit : HexDigits(channel)) text.characters[text.length++] = digit;
    }
    return text;
}

void WriteShading(CXmlNode parent, std::uint32_t color) {
    WriteShading(parent, FormatColorValue(color));
}

void WriteShading(CXmlNode parent, const ColorText& color) {
    parent.AddVal(Element::shd, ST_Shd::clear).SetAttr(Attribute::fill, std::string_view(color));
}

}  // namespace qn
