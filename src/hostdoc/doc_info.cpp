/*
 * Collects the document-wide values and serialises them as a size word, a head, the title, the
 * location, the styles and the strings. The setters keep the lengths and counts in the head in
 * step with the stored content, and both writers go through WriteWithHead, which relies on that
 * agreement.
 */
#include "hostdoc/doc_info.h"

#include "base/numeric.h"
#include "base/text.h"
#include "hostdoc/text/string_table.h"

namespace qn {
namespace {

// The byte length, terminator included, is a 16-bit field.
constexpr std::size_t kMaxStringLength = 32766;

// With 32766 characters this gives (32766 + 1) * 2 = 65534, which fits; one more would give 65536,
// which does not.
std::uint16_t StoredSize(std::u16string_view text) {
    return Narrow<std::uint16_t>((text.size() + 1) * sizeof(char16_t));
}

// A length of 0 means that WriteWithHead writes nothing for the string, not even a terminator.
std::uint16_t StoredSizeUnlessEmpty(std::u16string_view text) {
    return text.empty() ? 0 : StoredSize(text);
}

}  // namespace

void HostDocInfo::SetPage(std::int32_t width, std::int32_t height, const HostSides<I16>& margins) {
    head_.page_width = width;
    head_.page_height = height;
    head_.margins = margins;
}

void HostDocInfo::SetTitle(std::u16string_view title) {
    title_ = CutText(title, kMaxStringLength);
    head_.title_bytes = StoredSizeUnlessEmpty(title_);
}

void HostDocInfo::SetLocation(std::u16string_view location) {
    location_ = location.size() <= kMaxStringLength ? location : std::u16string_view();
    head_.location_bytes = StoredSizeUnlessEmpty(location_);
}

void HostDocInfo::SetStyleBlock(std::span<const HostStyle> styles) {
    head_.styles = Narrow<std::uint16_t>(styles.size());
    style_block_.clear();
    for (const HostStyle& style : styles) {
        HostStyleRecord record = style.record;
        const std::u16string_view name = CutText(style.name, kMaxStringLength);
        record.name_bytes = StoredSize(name);
        // The size covers the record and its name, so that a reader can step from style to style.
        // An empty name still takes two bytes for its terminator.
        record.size = static_cast<std::uint32_t>(sizeof record + record.name_bytes);
        AppendRecord(style_block_, record);
        WriteString(style_block_, name);
    }
}

void HostDocInfo::SetStringList(const StringTable& strings) {
    head_.strings = Narrow<std::uint16_t>(strings.Strings().size());
    string_list_.clear();
    WriteStrings(string_list_, strings.Strings());
    head_.string_bytes = Narrow<std::uint32_t>(string_list_.size(), ResultCode::outOfMemory);
}

void HostDocInfo::Write(Bytes& out) const {
    WriteWithHead(out, head_);
}

void HostDocInfo::WriteNested(Bytes& out, const HostSides<I16>& insets, std::uint32_t fill_color,
                              std::uint16_t border_width) const {
    // Fields not named here take the record type's own defaults, not the values in head_. The
    // style and string counts must come from head_, because WriteWithHead appends the same two
    // blocks for either head.
    WriteWithHead(out, {.margins = insets,
                        .page_color = fill_color,
                        .styles = head_.styles,
                        .frame_border = border_width,
                        .strings = head_.strings,
                        .string_bytes = head_.string_bytes});
}

void HostDocInfo::WriteWithHead(Bytes& out, const HostDocInfoHead& head) const {
    // The size word does not count itself. Title and location are counted from the head that is
    // passed in, so a head with zero lengths leaves them out of both the size and the output.
    const std::size_t size =
        sizeof head + head.title_bytes + head.location_bytes + style_block_.size() + string_list_.size();
    AppendRecord(out, Narrow<std::uint32_t>(size, ResultCode::outOfMemory));
    AppendRecord(out, head);
    if (head.title_bytes != 0) WriteString(out, title_);
    if (head.location_bytes != 0) WriteString(out, location_);
    AppendBytes(out, style_block_);
    AppendBytes(out, string_list_);
}

}  // namespace qn
