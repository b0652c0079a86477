/*
 * Reads the font table part into a FontTable, one font at a time. The parser calls back for the
 * fonts element, for a font in it and for the font's children, which fill in the entry held in
 * `font_`. That entry goes to the table when its font element ends, so the table receives it with
 * its charset, signature, family and pitch already set. After the part, every font slot of the
 * default run is given the table's default font.
 */
#include "import/features/fonts/font_table_reader.h"

#include "base/charset.h"
#include "import/features/fonts/font_table.h"
#include "import/package_index.h"
#include "import/properties/format_state.h"

namespace qn {
namespace {

// Nothing for a missing, unknown or `auto_` value, so that OnFontChild leaves the family bits as
// they are.
std::optional<std::uint8_t> FamilyBits(AttrValue value) {
    switch (value.ParseEnum<ST_FontFamily>().value_or(ST_FontFamily::auto_)) {
    case ST_FontFamily::decorative: return FontRec::kDecorative;
    case ST_FontFamily::modern: return FontRec::kModern;
    case ST_FontFamily::roman: return FontRec::kRoman;
    case ST_FontFamily::script: return FontRec::kScript;
    case ST_FontFamily::swiss: return FontRec::kSwiss;
    default: return std::nullopt;
    }
}

std::optional<std::uint8_t> PitchBits(AttrValue value) {
    const auto pitch = value.ParseEnum<ST_Pitch>();
    if (!pitch) return std::nullopt;
    // Zero is a result here, not the lack of one: `default_` clears the pitch bits, while a
    // missing or unknown value keeps them.
    if (pitch == ST_Pitch::default_) return 0;
    return pitch == ST_Pitch::fixed ? FontRec::kFixedPitch : FontRec::kVariablePitch;
}

void ReadCharset(AttributeIterator& attributes, std::uint8_t& charset) {
    while (attributes.NextAttribute()) {
        if (attributes.WordAttribute() == Attribute::characterSet) {
            Overlay(charset, FontCharsetFromName(attributes.Value().Text()));
        } else if (attributes.WordAttribute() == Attribute::val) {
            // `val` wins over `characterSet` in either order: it replaces what an earlier one set,
            // and the return skips a later one.
            charset = static_cast<std::uint8_t>(attributes.Value().ParseHex(2).value_or(charset));
            return;
        }
    }
}

void ReadSignature(AttributeIterator& attributes, platform::FontSignature& signature) {
    while (attributes.NextAttribute()) {
        const auto word = attributes.Value().ParseHex(8);
        switch (attributes.WordAttribute()) {
        case Attribute::usb0: Overlay(signature.unicode_subsets[0], word); break;
        case Attribute::usb1: Overlay(signature.unicode_subsets[1], word); break;
        case Attribute::usb2: Overlay(signature.unicode_subsets[2], word); break;
        case Attribute::usb3: Overlay(signature.unicode_subsets[3], word); break;
        case Attribute::csb0: Overlay(signature.code_pages[0], word); break;
        case Attribute::csb1: Overlay(signature.code_pages[1], word); break;
        default: break;
        }
    }
}

class FontTableReader {
public:
    FontTableReader(Parser& parser, FontTable& fonts) : parser_(parser), fonts_(fonts) {}

    void OnFonts() {
        if (parser_.WordElement() == Element::fonts) parser_.Descend(Bind<&FontTableReader::OnFont>(this));
    }

private:
    void OnFont() {
        if (parser_.WordElement() != Element::font) return;
        const auto name = parser_.Attributes().FindWordAttribute(Attribute::name);
        if (!name || name->Text().empty()) return;
        // Starts from a fresh entry, so that nothing of the font before carries over to one that
        // lacks some children.
        font_ = FontEntry(name->Text());
        parser_.Descend(Bind<&FontTableReader::OnFontChild>(this), Bind<&FontTableReader::OnFontEnd>(this));
    }

    void OnFontChild() {
        AttributeIterator& attributes = parser_.Attributes();
        const auto val = [&attributes] { return attributes.FindWordAttribute(Attribute::val).value_or(AttrValue{}); };
        std::uint8_t& bits = font_.record.pitch_and_family;

        switch (parser_.WordElement()) {
        case Element::charset: ReadCharset(attributes, font_.record.charset); break;
        case Element::sig: ReadSignature(attributes, font_.signature); break;
        case Element::family:
            // Family and pitch share one byte. Each case replaces its own bits and keeps the
            // other's, so the two elements may come in either order.
            if (const auto family = FamilyBits(val())) bits = (bits & FontRec::kPitchMask) | *family;
            break;
        case Element::pitch:
            if (const auto pitch = PitchBits(val())) bits = (bits & ~FontRec::kPitchMask) | *pitch;
            break;
        default: break;
        }
    }

    void OnFontEnd() { fonts_.CommitFontEntry(font_); }

    Parser& parser_;
    FontTable& fonts_;
    FontEntry font_;
};

}  // namespace

void ReadFontTablePart(PackageIndex& package, Parser& parser, FontTable& fonts, FormatState& formats) {
    FontTableReader reader(parser, fonts);
    package.ParsePart(WellKnownPart::fontTable, Bind<&FontTableReader::OnFonts>(&reader));
    // Comes after the part, so that the search for the default font sees the fonts that the
    // document lists.
    formats.default_run.fonts.fill({fonts.FindOrAddDefaultFont()});
}

}  // namespace qn
