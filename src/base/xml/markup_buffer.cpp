#include "base/xml/markup_buffer.h"

#include <array>
#include <cstdint>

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
    for (std::size_t i = 0; i < text.size(); ++i) {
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
