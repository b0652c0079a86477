#include "import/features/numbering/symbol_encoding.h"

#include <string_view>

namespace qn {
namespace {

using namespace std::string_view_literals;

// The characters at consecutive codes; a 0 holds the place of a code that has none.
struct CodeRange {
    std::uint8_t first = 0;
    std::u16string_view characters;
};

constexpr CodeRange kSymbolEncoding[] = {
    {0x20, u" !∀#∃%&∋()∗+,−./0123456789:;<=>?"},
    {0x40, u"≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_"},
    {0x61, u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ{|}∼"},
    {0xA0, u"€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓°±″≥×∝∂•÷≠≡≈…\0\0↵"sv},
    {0xC0, u"ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓"},
    {0xE0, u"◊\u2329\0\0\0∑"sv},
    {0xF1, u"\u232A∫⌠\0⌡"sv},
    // Characters that look like one of those.
    {0x20, u"\u00A0"},
    {0x2A, u"*"},
    {0x2D, u"-"},
    {0x2D, u"\u2013"},
    {0x2D, u"\u2014"},
    {0x44, u"\u2206"},
    {0x4F, u"O"},
    {0x57, u"\u2126"},
    {0x6D, u"\u00B5"},
    {0x6F, u"o"},
    {0xA4, u"\u2215"},
    {0xB7, u"\u00B7"},
    {0xF1, u"\u3009"},
};

}  // namespace

std::uint8_t SymbolCharFromUnicode(char16_t c) {
    if (c == 0) return 0;
    for (const CodeRange& range : kSymbolEncoding) {
        const std::size_t offset = range.characters.find(c);
        if (offset != std::u16string_view::npos) return static_cast<std::uint8_t>(range.first + offset);
    }
    return 0;
}

}  // namespace qn
