#include "hostdoc/text/string_table.h"

#include "base/numeric.h"

namespace qn {

std::uint32_t StringTable::Find(std::u16string_view text) const {
    if (text.empty()) return 0;
    for (auto [match, end] = indexes_.equal_range(std::hash<std::u16string_view>{}(text)); match != end; ++match) {
        if (At(match->second) == text) return match->second;
    }
    return 0;
}

std::uint32_t StringTable::Intern(std::u16string_view text) {
    if (text.empty()) return 0;
    if (const std::uint32_t found = Find(text)) return found;
    const std::size_t hash = std::hash<std::u16string_view>{}(text);
    strings_.push_back(std::u16string(text));  // copied first: the text may be part of a stored string
    const auto index = Narrow<std::uint32_t>(strings_.size());
    indexes_.emplace(hash, index);
    return index;
}

std::u16string_view StringTable::At(std::uint32_t index) const {
    return StringAt(strings_, index);
}

std::u16string_view StringAt(std::span<const std::u16string> strings, std::uint32_t index) {
    if (index == 0 || index > strings.size()) return {};
    return strings[index - 1];
}

std::u16string WideText(ByteView bytes) {
    return bytes.ReadText(0, bytes.size() / sizeof(char16_t));
}

std::u16string_view UpToTerminator(std::u16string_view text) {
    return text.substr(0, text.find(u'\0'));
}

void WriteString(Bytes& out, std::u16string_view text) {
    AppendBytes(out, BytesOfElements(text));
    AppendRecord(out, u'\0');
}

void WriteStrings(Bytes& out, std::span<const std::u16string> strings) {
    for (const std::u16string& text : strings) WriteString(out, UpToTerminator(text));
}

std::vector<std::u16string> ReadStrings(ByteReader& in, std::size_t count) {
    std::vector<std::u16string> strings;
    while (strings.size() < count) {
        std::u16string& text = strings.emplace_back();
        while (const auto unit = in.Read<char16_t>()) text.push_back(unit);
    }
    return strings;
}

}  // namespace qn
