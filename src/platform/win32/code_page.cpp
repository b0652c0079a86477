#include "platform/code_page.h"

#include <windows.h>

#include <stdexcept>
#include <utility>

#include "platform/win32/wide_text.h"

namespace qn::platform {
namespace {

// Runs a conversion of the system: once to measure, once to convert.
template <class Output, class Input, class Function>
Output ConvertText(const Input& input, Function convert) {
    if (!std::in_range<int>(input.size())) throw std::length_error("text too long to convert");
    Output output;
    const auto run = [&] {
        return convert(input.data(), static_cast<int>(input.size()), output.data(), static_cast<int>(output.size()));
    };
    output.resize(run());
    output.resize(run());
    return output;
}

}  // namespace

CodePage AnsiCodePage() {
    return GetACP();
}

bool IsValidCodePage(CodePage page) {
    return ::IsValidCodePage(page);
}

std::u16string CodePageToWide(std::string_view bytes, CodePage page) {
    return FromSystemText(ConvertText<std::wstring>(bytes, [page](const char* in, int size, wchar_t* out, int room) {
        return MultiByteToWideChar(page, 0, in, size, out, room);
    }));
}

std::string WideToCodePage(std::u16string_view text, CodePage page) {
    // UTF-8 can be the ANSI page. It lacks no character, and refuses the flag.
    const DWORD flags = page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    return ConvertText<std::string>(ToSystemText(text), [=](const wchar_t* in, int size, char* out, int room) {
        return WideCharToMultiByte(page, flags, in, size, out, room, nullptr, nullptr);
    });
}

char16_t UpperCaseOf(char16_t unit) {
    wchar_t text[] = {unit, 0};
    CharUpperW(text);
    return text[0];
}

}  // namespace qn::platform
