#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

namespace qn {

// Growing UTF-8 markup, made for very many very short appends.
class MarkupBuffer {
public:
    enum class Place { content, attribute };

    std::size_t size() const { return size_; }
    std::string_view View() const { return {storage_.data(), size_}; }
    std::string_view View(std::size_t offset, std::size_t count) const { return {storage_.data() + offset, count}; }
    void Clear() { size_ = 0; }

    // Appends markup as it stands.
    template <class... Pieces>
    void Append(Pieces... pieces) {
        char* out = Room((std::string_view(pieces).size() + ...));
        ((out = std::ranges::copy(std::string_view(pieces), out).out), ...);
        EndAt(out);
    }

    // Appends a copy of markup that the buffer holds already.
    void AppendCopyOf(std::size_t offset, std::size_t count) {
        char* out = Room(count);
        std::memcpy(out, storage_.data() + offset, count);
        EndAt(out + count);
    }

    // Appends a longer piece of markup as it stands.
    void AppendBlock(std::string_view markup) {
        char* out = Room(markup.size());
        std::memcpy(out, markup.data(), markup.size());
        EndAt(out + markup.size());
    }

    // Appends text with its markup characters escaped, and without the characters that XML 1.0 forbids: controls,
    // unpaired surrogates, U+FFFE and U+FFFF.
    void AppendEscaped(std::u16string_view text, Place place);
    void AppendEscaped(std::string_view latin1, Place place);

    // For text that came from a parser, and so holds nothing forbidden.
    void AppendEscapedUtf8(std::string_view utf8, Place place);

private:
    char* Room(std::size_t count) {
        if (storage_.size() - size_ < count) Grow(count);
        return storage_.data() + size_;
    }

    void EndAt(const char* end) { size_ = static_cast<std::size_t>(end - storage_.data()); }
    void Grow(std::size_t count);

    std::vector<char> storage_;
    std::size_t size_ = 0;
};

}  // namespace qn
