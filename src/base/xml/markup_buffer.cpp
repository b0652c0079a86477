#include "base/xml/markup_buffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "base/text.h"

namespace qn {
namespace {

using Place = MarkupBuffer::Place;

constexpr std::size_t kLongestEscape = std::string_view("&quot;").size();

constexpr auto kPlainAscii = [] {
    std::array<bool, 0x80> plain{};
    for (char32_t c = U' '; c < 0x80; ++c) plain[c] = c != U'<' && c != U'>' && c != U'&' && c != U'"';
    return plain;
}();

constexpr bool IsPlainAscii(char32_t c) {
    return c < 0x80 && kPlainAscii[c];
}

// Most text is plain, so it goes through a group of units at a time where the processor allows.
constexpr std::size_t kGroup = 8;

// Copies the group as bytes when every unit in it is plain; false, writing nothing, otherwise.
bool CopyPlainGroup(const char16_t* units, char* out) {
#ifdef __SSE2__
    const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const auto each = [](char16_t c) { return _mm_set1_epi16(static_cast<short>(c)); };
    // Printable ASCII is U+0020 to U+007F: below 0x60 once 0x20 is taken off, which wraps the controls round.
    const __m128i from_space = _mm_sub_epi16(group, each(u' '));
    const __m128i printable = _mm_cmpeq_epi16(_mm_subs_epu16(from_space, each(0x5F)), _mm_setzero_si128());
    const __m128i markup =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(group, each(u'<')), _mm_cmpeq_epi16(group, each(u'>'))),
                     _mm_or_si128(_mm_cmpeq_epi16(group, each(u'&')), _mm_cmpeq_epi16(group, each(u'"'))));
    if (_mm_movemask_epi8(_mm_andnot_si128(markup, printable)) != 0xFFFF) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(group, group));
    return true;
#else
    std::ignore = units;
    std::ignore = out;
    return false;
#endif
}

// A parser turns a literal CR into LF, and any literal white space in an attribute into a blank.
std::string_view EscapeOf(char32_t c, Place place) {
    const bool in_attribute = place == Place::attribute;
    switch (c) {
    case U'<': return "&lt;";
    case U'>': return "&gt;";
    case U'&': return "&amp;";
    case U'"': return in_attribute ? "&quot;" : "\"";
    case U'\t': return in_attribute ? "&#9;" : "\t";
    case U'\n': return in_attribute ? "&#10;" : "\n";
    case U'\r': return "&#13;";
    default: return "";
    }
}

char* PutSpecial(char* out, char32_t c, Place place) {
    if (c < 0x80) return std::ranges::copy(EscapeOf(c, place), out).out;
    return IsXmlCharacter(c) ? PutUtf8(out, c) : out;
}

}  // namespace

void MarkupBuffer::AppendEscaped(std::u16string_view text, Place place) {
    char* out = Room(text.size() * kLongestEscape);
    for (std::size_t i = 0; i < text.size();) {
        if (text.size() - i >= kGroup && CopyPlainGroup(text.data() + i, out)) {
            i += kGroup;
            out += kGroup;
            continue;
        }
        // One group a unit at a time; a surrogate pair may end just past it.
        for (const std::size_t group_end = std::min(i + kGroup, text.size()); i < group_end; ++i) {
            char32_t c = text[i];
            if (IsPlainAscii(c)) {
                *out++ = static_cast<char>(c);
                continue;
            }
            if (BeginsSurrogatePair(text, i)) {
                c = JoinSurrogates(text[i], text[i + 1]);
                ++i;
            }
            out = PutSpecial(out, c, place);
        }
    }
    EndAt(out);
}

void MarkupBuffer::AppendEscaped(std::string_view latin1, Place place) {
    char* out = Room(latin1.size() * kLongestEscape);
    for (const char byte : latin1) {
        const char32_t c = static_cast<std::uint8_t>(byte);
        if (IsPlainAscii(c)) {
            *out++ = byte;
        } else {
            out = PutSpecial(out, c, place);
        }
    }
    EndAt(out);
}

void MarkupBuffer::AppendEscapedUtf8(std::string_view utf8, Place place) {
    char* out = Room(utf8.size() * kLongestEscape);
    for (const char byte : utf8) {
        const char32_t c = static_cast<std::uint8_t>(byte);
        if (c >= 0x80 || IsPlainAscii(c)) {
            *out++ = byte;
        } else {
            out = PutSpecial(out, c, place);
        }
    }
    EndAt(out);
}

void MarkupBuffer::Grow(std::size_t count) {
    storage_.resize(std::max(size_ + count, 2 * storage_.size()));
}

}  // namespace qn
