#include "platform/code_page.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>

#include <new>
#include <stdexcept>
#include <utility>

namespace qn::platform {
namespace {

constexpr CodePage kWestern = 1252;

// The pages that ICU does not know as "windows-" and their number.
constexpr std::pair<CodePage, const char*> kOtherNames[] = {{1361, "johab"}};

using Converter = icu::LocalUConverterPointer;

Converter OpenConverter(CodePage page) {
    std::string name = "windows-" + std::to_string(page);
    for (const auto& [other_page, other_name] : kOtherNames) {
        if (page == other_page) name = other_name;
    }
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status));
    if (status == U_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    return converter;
}

// Runs ucnv_toUChars or ucnv_fromUChars: once to measure, once to convert.
template <class Output, class Input, class Function>
Output Convert(const Converter& converter, Input input, Function convert) {
    if (!std::in_range<std::int32_t>(input.size())) throw std::length_error("text too long to convert");
    Output output;
    const auto run = [&] {
        UErrorCode status = U_ZERO_ERROR;
        return convert(converter.getAlias(), output.data(), static_cast<std::int32_t>(output.size()), input.data(),
                       static_cast<std::int32_t>(input.size()), &status);
    };
    output.resize(run());
    run();
    return output;
}

}  // namespace

CodePage AnsiCodePage() {
    return kWestern;
}

bool IsValidCodePage(CodePage page) {
    return OpenConverter(page).isValid();
}

std::u16string CodePageToWide(std::string_view bytes, CodePage page) {
    const Converter converter = OpenConverter(page);
    return converter.isValid() ? Convert<std::u16string>(converter, bytes, ucnv_toUChars) : std::u16string();
}

std::string WideToCodePage(std::u16string_view text, CodePage page) {
    const Converter converter = OpenConverter(page);
    if (converter.isNull()) return {};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstString(converter.getAlias(), u"?", 1, &status);
    return Convert<std::string>(converter, text, ucnv_fromUChars);
}

char16_t UpperCaseOf(char16_t unit) {
    const UChar32 upper = u_toupper(unit);
    return std::in_range<std::uint16_t>(upper) ? static_cast<char16_t>(upper) : unit;
}

}  // namespace qn::platform
