#include "base/text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <limits>
#include <utility>

#include "base/numeric.h"
#include "platform/code_page.h"

namespace qn {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr char16_t kLastSurrogate = 0xDFFF;

// Takes one sequence of two to four bytes from the front of `utf8`.
char32_t TakeSequence(std::string_view& utf8) {
    constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, kFirstSupplementary};
    const auto lead = static_cast<std::uint8_t>(utf8.front());
    utf8.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length < 2 || length > 4) return kReplacementCharacter;

    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (utf8.empty() || (utf8.front() & 0xC0) != 0x80) return kReplacementCharacter;
        code = code << 6 | (utf8.front() & 0x3F);
        utf8.remove_prefix(1);
    }
    const bool surrogate = code >= kFirstHighSurrogate && code <= kLastSurrogate;
    return code < kLeastOfLength[length] || code > kLastCodePoint || surrogate ? kReplacementCharacter : code;
}

// Takes one character from the front of `text`.
char32_t TakeCharacter(std::u16string_view& text) {
    const char16_t first = text.front();
    text.remove_prefix(1);
    if (first < kFirstHighSurrogate || first > kLastSurrogate) return first;
    if (!IsHighSurrogate(first) || text.empty() || !IsLowSurrogate(text.front())) return kReplacementCharacter;
    const char16_t second = text.front();
    text.remove_prefix(1);
    return JoinSurrogates(first, second);
}

struct LenientInt {
    static constexpr std::int64_t kTooLarge = std::int64_t{1} << 32;

    bool negative = false;
    std::int64_t magnitude = 0;  // stops at kTooLarge

    std::int64_t Value() const { return negative ? -magnitude : magnitude; }
};

LenientInt ReadLenientInt(std::u16string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(u" \t"), text.size()));
    LenientInt number{.negative = text.starts_with(u'-')};
    if (number.negative || text.starts_with(u'+')) text.remove_prefix(1);
    for (const char16_t unit : text) {
        if (!IsAsciiDigit(unit)) break;
        number.magnitude = std::min(number.magnitude * 10 + (unit - u'0'), LenientInt::kTooLarge);
    }
    return number;
}

}  // namespace

char16_t ToUpperChar(char16_t unit) {
    return unit < 0x80 ? UpperAscii(unit) : platform::UpperCaseOf(unit);
}

void AppendUtf16(std::u16string& out, std::string_view utf8) {
    const std::size_t start = out.size();
    out.resize(start + utf8.size());
    char16_t* next = out.data() + start;
    if (IsAllAscii(utf8)) {
        std::ranges::copy(utf8, next);
        return;
    }
    while (!utf8.empty()) {
        if (const auto byte = static_cast<std::uint8_t>(utf8.front()); byte < 0x80) {
            *next++ = byte;
            utf8.remove_prefix(1);
        } else if (const char32_t code = TakeSequence(utf8); code < kFirstSupplementary) {
            *next++ = static_cast<char16_t>(code);
        } else {
            *next++ = static_cast<char16_t>(kFirstHighSurrogate + ((code - kFirstSupplementary) >> 10));
            *next++ = static_cast<char16_t>(kFirstLowSurrogate + (code & 0x3FF));
        }
    }
    out.erase(next - out.data());
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    constexpr std::size_t kMostBytesPerUnit = 3;
    const std::size_t start = out.size();
    out.resize(start + text.size() * kMostBytesPerUnit);
    char* next = out.data() + start;
    while (!text.empty()) {
        if (const char32_t code = TakeCharacter(text); code < 0x80) {
            *next++ = static_cast<char>(code);
        } else {
            next = PutUtf8(next, code);
        }
    }
    out.erase(next - out.data());
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string text;
    AppendUtf16(text, utf8);
    return text;
}

std::string ToUtf8(std::u16string_view text) {
    std::string utf8;
    AppendUtf8(utf8, text);
    return utf8;
}

std::u16string ToUpperAscii(std::u16string_view text) {
    std::u16string folded(text);
    std::ranges::transform(folded, folded.begin(), UpperAscii);
    return folded;
}

std::u16string ToLowerAscii(std::u16string_view text) {
    std::u16string folded(text);
    std::ranges::transform(folded, folded.begin(), LowerAscii);
    return folded;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, {}, UpperAscii, UpperAscii);
}

std::u16string_view TrimSpaces(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u' ');
    if (first == text.npos) return {};
    return text.substr(first, text.find_last_not_of(u' ') + 1 - first);
}

std::u16string_view AfterOverlap(std::u16string_view shown, std::u16string_view text) {
    while (!text.starts_with(shown)) shown.remove_prefix(1);
    return text.substr(shown.size());
}

std::u16string KeepXmlCharacters(std::u16string_view text) {
    std::u16string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (BeginsSurrogatePair(text, i)) {
            kept += text.substr(i++, 2);
        } else if (IsXmlCharacter(unit)) {
            kept += unit;
        }
    }
    return kept;
}

void ReplaceChar(std::u16string& text, char16_t from, char16_t to) {
    std::ranges::replace(text, from, to);
}

std::int32_t ParseInt(std::u16string_view text) {
    const LenientInt number = ReadLenientInt(text);
    return number.magnitude == LenientInt::kTooLarge ? -1 : static_cast<std::int32_t>(number.Value());
}

std::int32_t ParseIntSaturating(std::u16string_view text) {
    return Saturate<std::int32_t>(ReadLenientInt(text).Value());
}

std::optional<std::uint32_t> ParseDigits(std::u16string_view text, std::size_t count, std::uint32_t radix) {
    if (count == 0 || count > text.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char16_t unit : text.substr(0, count)) {
        const std::uint32_t digit = IsAsciiDigit(unit)    ? unit - u'0'
                                    : IsAsciiLetter(unit) ? LowerAscii(unit) - u'a' + 10
                                                          : radix;
        value = value * radix + digit;
        if (digit >= radix || !std::in_range<std::uint32_t>(value)) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::u16string FormatInt(std::int64_t value, int radix) {
    std::array<char, 1 + std::numeric_limits<std::uint64_t>::digits> digits{};
    return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value, radix).ptr};
}

char16_t EntityCharCode(std::u16string_view reference) {
    static constexpr std::pair<std::u16string_view, char16_t> kXmlEntities[] = {
        {u"amp", u'&'}, {u"apos", u'\''}, {u"gt", u'>'}, {u"lt", u'<'}, {u"nbsp", u'\u00A0'}, {u"quot", u'"'}};
    for (const auto& [name, character] : kXmlEntities) {
        if (name == reference) return character;
    }
    if (!reference.starts_with(u'#')) return 0;
    const std::u16string_view digits = reference.substr(1);
    if (digits.empty() || !std::ranges::all_of(digits, IsAsciiDigit)) return 0;
    const std::int32_t code = ParseInt(digits);
    return code >= u' ' && std::in_range<std::uint16_t>(code) ? static_cast<char16_t>(code) : u'X';
}

}  // namespace qn
