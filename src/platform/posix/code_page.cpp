/*
 * Converts between code pages and UTF-16 through ICU, with iconv taking over for page 1361. Each
 * conversion opens its own converter and releases it before returning, so calls share no state. A
 * page that ICU cannot open gives empty text.
 */
#include "platform/code_page.h"

#include <iconv.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <new>
#include <stdexcept>
#include <utility>

namespace qn::platform {
namespace {

constexpr CodePage kWestern = 1252;
constexpr CodePage kJohab = 1361;
constexpr CodePage kLatin1 = 28591;

using Converter = icu::LocalUConverterPointer;

Converter OpenConverter(CodePage page) {
    const std::string name = page == kLatin1 ? "ISO-8859-1" : "windows-" + std::to_string(page);
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status));
    // Only short memory throws here; after another failure the converter is null, which callers
    // must test.
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    return converter;
}

// Runs ucnv_toUChars or ucnv_fromUChars: once to measure, once to convert.
template <class Output, class Input, class Function>
Output Convert(const Converter& converter, Input input, Function convert) {
    if (!std::in_range<std::int32_t>(input.size())) throw std::length_error("text too long to convert");
    Output output;
    const auto run = [&] {
        // The measuring run has no room and so ends in an overflow status. ICU does nothing when
        // handed a failed status, so each run needs a fresh one.
        UErrorCode status = U_ZERO_ERROR;
        return convert(converter.getAlias(), output.data(), static_cast<std::int32_t>(output.size()), input.data(),
                       static_cast<std::int32_t>(input.size()), &status);
    };
    output.resize(run());
    run();
    return output;
}

// ICU has no table for this Korean page, but the C library has.
std::u16string JohabToWide(std::string bytes) {
    // One unit per byte is room enough, as a Johab character takes one or two bytes and gives one
    // unit. Four bytes holding two syllables leave 4 of the 8 output bytes unused, and the text is
    // cut to 4 - 4 / 2 = 2 units.
    std::u16string text(bytes.size(), u'\0');
    iconv_t converter = iconv_open("UTF-16LE//IGNORE", "JOHAB");
    if (reinterpret_cast<std::intptr_t>(converter) == -1) throw std::runtime_error("no converter for Johab");
    char* in = bytes.data();
    char* out = reinterpret_cast<char*>(text.data());
    std::size_t in_left = bytes.size();
    std::size_t out_left = text.size() * sizeof(char16_t);
    iconv(converter, &in, &in_left, &out, &out_left);
    iconv_close(converter);
    text.resize(text.size() - out_left / sizeof(char16_t));
    return text;
}

}  // namespace

CodePage AnsiCodePage() {
    return kWestern;
}

bool IsValidCodePage(CodePage page) {
    return page == kJohab || OpenConverter(page).isValid();
}

std::u16string CodePageToWide(std::string_view bytes, CodePage page) {
    if (page == kJohab) return JohabToWide(std::string(bytes));
    const Converter converter = OpenConverter(page);
    return converter.isValid() ? Convert<std::u16string>(converter, bytes, ucnv_toUChars) : std::u16string();
}

std::string WideToCodePage(std::u16string_view text, CodePage page) {
    const Converter converter = OpenConverter(page);
    if (converter.isNull()) return {};
    UErrorCode status = U_ZERO_ERROR;
    // Set before Convert, so that measuring and converting both count one "?" for a character the
    // page lacks.
    ucnv_setSubstString(converter.getAlias(), u"?", 1, &status);
    return Convert<std::string>(converter, text, ucnv_fromUChars);
}

char16_t UpperCaseOf(char16_t unit) {
    // Maps one unit to one unit: half of a surrogate pair comes back unchanged, and so does "ß".
    const UChar32 upper = u_toupper(unit);
    return std::in_range<std::uint16_t>(upper) ? static_cast<char16_t>(upper) : unit;
}

}  // namespace qn::platform
