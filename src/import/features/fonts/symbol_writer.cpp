/*
 * Writes a symbol by lending its font and size to the current run for a single character. OnSym
 * takes code and face from the attributes, and InsertSymbolChar changes the shared run format,
 * appends the character and puts the format back.
 */
#include "import/features/fonts/symbol_writer.h"

#include <string>

#include "base/charset.h"
#include "import/features/fonts/font_table.h"
#include "import/features/theme/theme.h"
#include "import/parser.h"
#include "import/properties/format_state.h"
#include "import/properties/run_committer.h"
#include "import/run_reader.h"

namespace qn {
namespace {

// A document gives a symbol by its byte in the font, either bare or moved into the private use area. The host wants
// the Windows-1252 character of that byte.
char16_t HostSymbolOf(char16_t c, bool in_symbol_font) {
    // The cast keeps the low byte: 0xF080 becomes 0x80, which is the euro sign, U+20AC.
    const bool is_byte = (c >= 0xF020 && c <= 0xF0FF) || (in_symbol_font && c <= 0xFF);
    return is_byte ? Cp1252ToUnicode(static_cast<std::uint8_t>(c)) : c;
}

}  // namespace

void SymbolWriter::OnSym() {
    AttributeIterator& attributes = parser_.Attributes();
    char16_t code = 0;
    std::u16string face;
    while (attributes.NextAttribute()) {
        switch (attributes.WordAttribute()) {
        case Attribute::char_: code = static_cast<char16_t>(attributes.Value().ParseHex(4).value_or(0)); break;
        case Attribute::font: face = attributes.Value().Text(); break;
        default: break;
        }
    }
    // A symbol without a code or a face writes nothing and adds no font to the table.
    if (code != 0 && !face.empty()) InsertSymbolChar(code, fonts_.FindOrAddSymbolFont(face), 0);
}

void SymbolWriter::InsertSymbolChar(char16_t c, std::uint32_t font, std::int32_t size) {
    // Has to run before the format changes, while the run still has its own font and size.
    runs_.CommitFormatRun();

    CCharFormat& run = formats_.run;
    const CCharFormat saved = run;
    // The table counts from 0, `font` from 1.
    if (font != 0) run.fonts.fill({font - 1});
    if (size > 0) run.size = run.size_cs = size;

    const std::uint8_t charset = fonts_[theme_.ResolveFont(run.Font(FontSlot::ascii))].record.charset;
    const char16_t symbol = HostSymbolOf(c, charset == kSymbolCharset);
    text_.AppendText({&symbol, 1});
    run = saved;
}

}  // namespace qn
