#pragma once

#include <cstdint>

namespace qn {

// A set of code pages, as in the first code-page word of a font signature.
using CodePageBits = std::uint32_t;

inline constexpr CodePageBits kLatin1CodePageBit = 0x000001;

// The code pages that hold the character. None for ASCII and for scripts that do not decide a charset.
CodePageBits CharCodePageBits(char16_t c);

// None for a charset without a code page.
CodePageBits CodePageBitOfCharset(std::uint8_t charset);

// The ANSI charset when there is none.
std::uint8_t FirstCharsetAmong(CodePageBits bits);

struct SystemCodePages {
    CodePageBits supported = 0;
    CodePageBits ansi = 0;
};

SystemCodePages ProbeCodePages();

}  // namespace qn
