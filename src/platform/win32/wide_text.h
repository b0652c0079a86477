#pragma once

#include <string>
#include <string_view>

// The system's wchar_t holds UTF-16 as our char16_t does, but the two may not alias.

namespace qn::platform {

inline std::wstring ToSystemText(std::u16string_view text) {
    return {text.begin(), text.end()};
}

inline std::u16string FromSystemText(std::wstring_view text) {
    return {text.begin(), text.end()};
}

}  // namespace qn::platform
