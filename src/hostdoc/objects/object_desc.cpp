#include "hostdoc/objects/object_desc.h"

#include <algorithm>
#include <array>
#include <bit>

#include "base/numeric.h"
#include "hostdoc/document_reader.h"
#include "hostdoc/text/string_table.h"
#include "platform/code_page.h"

namespace qn {
namespace {

constexpr std::int32_t kOlderTopOffset = 567;

// An older record with a header at least this long has its stacking values after the payload.
constexpr std::uint32_t kLongOlderHeader = 44;

struct OlderStacking {
    Reserved<12> reserved{};
    I32 z_key;
    U16 transparency;
};

HostObjectKind KindOrPicture(HostObjectKind kind) {
    return kind == HostObjectKind::unset ? HostObjectKind::picture : kind;
}

std::int32_t TopOf(const HostOlderObjectHead& head) {
    if ((head.flags & HostObjectFlags::kShortY) != 0) return static_cast<std::uint16_t>(head.y);
    return Saturate<std::int32_t>(std::int64_t{head.y} - kOlderTopOffset);
}

// The UTF-16 copy has no characters that the 8-bit text had to give up, but the host does not always store it.
std::u16string ReadLink(ByteView text, std::size_t narrow_length) {
    const ByteView rest = text.From(narrow_length);
    if (rest.size() >= sizeof(WideTextHead)) {
        const auto head = rest.Read<WideTextHead>();
        if (head.present == WideTextHead().present && head.size > sizeof(char16_t) && rest.Has(sizeof head, head.size))
            return WideText(rest.Sub(sizeof head, head.size));
    }
    return platform::CodePageToWide(text.Sub(0, narrow_length).Chars(), platform::AnsiCodePage());
}

}  // namespace

HostObjectHeaderEx ObjectDescFromBlockObject(const InlineObject& object) {
    const HostObjectHeader& header = object.header;
    const bool uniform = header.uniform_scale != 0;
    return {.kind = KindOrPicture(header.kind),
            .width = header.width.Get(),
            .height = header.height.Get(),
            .scale_x = uniform ? header.uniform_scale : header.scale_x,
            .scale_y = uniform ? header.uniform_scale : header.scale_y,
            .flags = header.flags,
            .name = object.extension.name,
            .transparency = object.extension.transparency,
            .payload_size = header.payload_size};
}

HostObjectHeaderEx ObjectDescFromHostRecord(const OlderObject& object) {
    const HostOlderObjectHead& head = object.head;
    HostObjectHeaderEx desc{.kind = KindOrPicture(head.kind),
                            .wrap = head.wrap,
                            .x = head.x.Get(),
                            .y = TopOf(head),
                            .width = head.width.Get(),
                            .height = head.height.Get(),
                            .scale_x = head.scale_x,
                            .scale_y = head.scale_y,
                            .flags = head.flags};
    if (head.body_size < head.header_length) return desc;
    desc.payload_size = head.body_size - head.header_length;
    if (head.header_length >= kLongOlderHeader) {
        const auto stacking = object.body.Read<OlderStacking>(desc.payload_size);
        desc.z_key = stacking.z_key;
        desc.transparency = stacking.transparency;
    }
    return desc;
}

PicturePayload ReadPicturePayload(ByteView payload) {
    // A picture without data may end inside its record.
    std::array<std::uint8_t, sizeof(HostPictureRecord)> head{};
    std::copy_n(payload.begin(), std::min(payload.size(), head.size()), head.begin());
    const auto record = std::bit_cast<HostPictureRecord>(head);
    if (record.link_length > 0)
        return {.link = std::u16string(UpToTerminator(ReadLink(payload.From(sizeof record), record.link_length)))};

    constexpr std::int64_t kImageOffset = sizeof record + 2;
    if (record.length <= kImageOffset) return {};
    return {.type = std::u16string(record.type.begin(), std::ranges::find(record.type, '\0')),
            .image = payload.Sub(0, record.length).From(Narrow<std::uint32_t>(kImageOffset + record.extra_bytes))};
}

ControlPayload ReadControlPayload(ByteView payload) {
    if (payload.empty()) return {};
    const auto record = payload.Read<NetControlRecord>();
    ByteReader in(payload.From(record.data_offset));
    return {.version = record.version, .data = in.Take(record.data_size), .preview = in.Rest()};
}

std::optional<ByteView> IsOleItemRecord(ByteView payload) {
    if (payload.size() <= sizeof(HostOlePrefix)) return std::nullopt;
    const auto prefix = payload.Read<HostOlePrefix>();
    constexpr HostOlePrefix kExpected;

    // The host's size word leaves itself out; the import's leaves out the trailer.
    const std::uint64_t size = prefix.size;
    const bool sized = size + sizeof prefix.size == payload.size() || size + sizeof(HostOleTrailer) == payload.size();
    const bool own_class =
        prefix.class_name_length == kExpected.class_name_length && prefix.class_name == kExpected.class_name;
    const bool has_storage = prefix.storage_size != 0 && payload.Has(sizeof prefix, prefix.storage_size);
    if (!sized || !own_class || !has_storage) return std::nullopt;
    return payload.Sub(sizeof prefix, prefix.storage_size);
}

}  // namespace qn
