#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "hostdoc/records/document_records.h"

namespace qn {

class StringTable;

// What an import learns about the document as a whole: page, title, location, styles and their strings.
class HostDocInfo {
public:
    const HostDocInfoHead& Head() const { return head_; }
    std::u16string_view Title() const { return title_; }

    void SetPage(std::int32_t width, std::int32_t height, const HostSides<I16>& margins);
    void SetPageColor(std::uint32_t color) { head_.page_color = color; }

    // A title too long for the record is cut; such a location is not stored.
    void SetTitle(std::u16string_view title);
    void SetLocation(std::u16string_view location);

    // Fills in each record's size and name length, and cuts a name that is too long.
    void SetStyleBlock(std::span<const HostStyle> styles);

    // The strings into which the styles' list formats point.
    void SetStringList(const StringTable& strings);

    // Both append the size word and the content.
    void Write(Bytes& out) const;

    // For the document of a text frame, which repeats the styles and strings.
    void WriteNested(Bytes& out, const HostSides<I16>& insets, std::uint32_t fill_color,
                     std::uint16_t border_width) const;

private:
    void WriteWithHead(Bytes& out, const HostDocInfoHead& head) const;

    HostDocInfoHead head_ = kDefaultDocInfoHead;
    std::u16string title_;
    std::u16string location_;
    Bytes style_block_;
    Bytes string_list_;
};

}  // namespace qn
