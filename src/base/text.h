#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qn {

// Single units.

constexpr bool IsAsciiDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

constexpr char16_t UpperAscii(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

constexpr char16_t LowerAscii(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

constexpr bool IsAsciiLetter(char16_t unit) {
    return UpperAscii(unit) != LowerAscii(unit);
}

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Unicode's embeddings and overrides of text direction, U+202A to U+202E.
inline constexpr char16_t kLeftToRightEmbedding = 0x202A;
inline constexpr char16_t kRightToLeftEmbedding = 0x202B;
inline constexpr char16_t kPopDirectionalFormatting = 0x202C;
inline constexpr char16_t kLeftToRightOverride = 0x202D;
inline constexpr char16_t kRightToLeftOverride = 0x202E;

// Whether XML can hold the character: no control but tab, line feed and carriage return, no surrogate, and neither of
// the non-characters U+FFFE and U+FFFF.
constexpr bool IsXmlCharacter(char32_t c) {
    if (c < U' ') return c == U'\t' || c == U'\n' || c == U'\r';
    return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF;
}

// Whether a surrogate pair begins at `index`.
constexpr bool BeginsSurrogatePair(std::u16string_view text, std::size_t index) {
    return index + 1 < text.size() && IsHighSurrogate(text[index]) && IsLowSurrogate(text[index + 1]);
}

// The character of a surrogate pair.
constexpr char32_t JoinSurrogates(char16_t high, char16_t low) {
    return 0x10000 + (static_cast<char32_t>(high - 0xD800) << 10 | static_cast<char32_t>(low - 0xDC00));
}

// Whether two byte strings are the same. It asks memcmp directly, where == on views also orders them first.
inline bool SameBytes(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// The upper-case form of a letter of any script.
char16_t ToUpperChar(char16_t unit);

// It looks at every unit, which lets the compiler take many at a time.
template <class Unit>
constexpr bool IsAllAscii(std::basic_string_view<Unit> text) {
    Unit bits = 0;
    for (const Unit unit : text) bits |= unit;
    return (bits & ~0x7F) == 0;
}

// UTF-8 and UTF-16. An ill-formed sequence or a lone surrogate becomes U+FFFD. The appending forms allocate nothing
// once a reused buffer has grown.

void AppendUtf16(std::u16string& out, std::string_view utf8);
void AppendUtf8(std::string& out, std::u16string_view text);
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);

// Writes the UTF-8 bytes of a character of U+0080 or above, and answers where they end.
inline char* PutUtf8(char* out, char32_t code) {
    const int trailing = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    constexpr std::uint8_t kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    *out++ = static_cast<char>(kLeads[trailing] | code >> (6 * trailing));
    for (int i = trailing - 1; i >= 0; --i) *out++ = static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
    return out;
}

// Letter case. Only A-Z and a-z fold.

[[nodiscard]] std::u16string ToUpperAscii(std::u16string_view text);
[[nodiscard]] std::u16string ToLowerAscii(std::u16string_view text);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);

// Compares no more than the first `count` units.
inline bool WideEqualNoCaseN(std::u16string_view a, std::u16string_view b, std::size_t count) {
    return EqualNoCase(a.substr(0, count), b.substr(0, count));
}

// Editing.

// Without leading and trailing U+0020; other white space stays.
std::u16string_view TrimSpaces(std::u16string_view text);

// `text` less the longest end of `shown` with which it begins: what `text` adds to `shown` standing in front of it.
std::u16string_view AfterOverlap(std::u16string_view shown, std::u16string_view text);

// How many of the first `limit` units to keep, so as never to keep half of a surrogate pair.
constexpr std::size_t CutLength(std::u16string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    return limit > 0 && IsHighSurrogate(text[limit - 1]) ? limit - 1 : limit;
}

// At most the first `limit` units, and never half of a surrogate pair.
constexpr std::u16string_view CutText(std::u16string_view text, std::size_t limit) {
    return text.substr(0, CutLength(text, limit));
}

// Without the control characters, lone surrogates and non-characters that XML forbids.
std::u16string KeepXmlCharacters(std::u16string_view text);

void ReplaceChar(std::u16string& text, char16_t from, char16_t to);

// Numbers.

// Skips blanks and tabs, then reads a sign and digits up to the first other unit; 0 when there are none. Values wrap
// into 32 bits, and a magnitude that does not fit 32 bits gives -1.
std::int32_t ParseInt(std::u16string_view text);

// As ParseInt, but a value outside the range gives the nearer end of the range.
std::int32_t ParseIntSaturating(std::u16string_view text);

// The value of exactly the first `count` units as digits in the radix, which is at most 16.
std::optional<std::uint32_t> ParseDigits(std::u16string_view text, std::size_t count, std::uint32_t radix);

// Digits above 9 are lower-case letters.
std::u16string FormatInt(std::int64_t value, int radix = 10);

// The character for the text between '&' and ';': an entity name or a decimal reference. A reference to a control
// character or beyond U+FFFF gives 'X'; anything else gives 0.
char16_t EntityCharCode(std::u16string_view reference);

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
};

// A map from text whose find() and contains() take a std::u16string_view without copying it.
template <class T>
using TextMap = std::unordered_map<std::u16string, T, TextHash, std::equal_to<>>;

}  // namespace qn
