#include "hostdoc/frames/frame_writer.h"

#include <utility>

#include "base/numeric.h"
#include "hostdoc/doc_info.h"
#include "hostdoc/objects/object_record_writer.h"
#include "hostdoc/text/block_editor.h"

namespace qn {
namespace {

HostSides<I16> ToHostSides(const Edges& edges) {
    return {Saturate<std::int16_t>(edges.left), Saturate<std::int16_t>(edges.top), Saturate<std::int16_t>(edges.right),
            Saturate<std::int16_t>(edges.bottom)};
}

HostWrap ToHostWrap(FrameWrap wrap) {
    switch (wrap) {
    case FrameWrap::none: return HostWrap::none;
    case FrameWrap::topAndBottom: return HostWrap::topAndBottom;
    case FrameWrap::around: break;
    }
    return HostWrap::square;
}

std::uint16_t Transparency(const FrameRecord& frame) {
    constexpr std::int32_t kTransparent = 255;
    return Saturate<std::uint16_t>(frame.filled ? MulDiv(kOpaque - frame.opacity, kTransparent, kOpaque)
                                                : kTransparent);
}

}  // namespace

void FrameWriter::Write(FrameRecord& frame, std::int32_t anchor, const FramePosition& position) {
    if (frame.is_group) {
        for (FrameRecord& member : frame.members) {
            Write(member, anchor, {.offset = MemberOffset(frame, position.offset, member)});
        }
    } else if (frame.HasText()) {
        WriteFrame(frame, anchor, position);
    } else if (frame.picture) {
        WritePositionedPicture(frame, anchor, position);
    }
}

void FrameWriter::WriteFrame(FrameRecord& frame, std::int32_t anchor, const FramePosition& position) {
    HostObject object{.kind = HostObjectKind::frame, .payload = BuildNestedDocument(frame)};
    frame.text_blocks = std::vector<StoredBytes>();
    sources_.objects.CountPayload(object.payload.size());
    measurer_.MeasureFrame(frame, object.payload);

    const HostObjectExtension appearance{.name = AddName(frame.name_index), .transparency = Transparency(frame)};
    if (frame.is_inline) {
        const HostObjectHeader header = MakeInlineHeader(object, frame.extents.Width(), frame.extents.Height());
        block_.InsertInlineObject(anchor, header, appearance, std::move(object.payload));
    } else {
        InsertPositioned(frame, anchor, position, appearance, std::move(object));
    }
}

void FrameWriter::WritePositionedPicture(FrameRecord& frame, std::int32_t anchor, const FramePosition& position) {
    PictureRecord& picture = *frame.picture;
    picture.width = Saturate<std::int32_t>(frame.extents.Width());
    picture.height = Saturate<std::int32_t>(frame.extents.Height());
    InsertPositioned(frame, anchor, position, {.name = AddName(frame.name_index)},
                     sources_.objects.WriteObject(picture));
}

void FrameWriter::InsertPositioned(const FrameRecord& frame, std::int32_t anchor, const FramePosition& position,
                                   const HostObjectExtension& appearance, HostObject object) {
    HostObjectHeaderEx header;
    header.kind = object.kind;
    header.wrap = ToHostWrap(frame.wrap);
    header.anchor = Narrow<std::uint16_t>(anchor);
    header.distances = ToHostSides(frame.wrap_distances);
    header.x = Saturate<std::int32_t>(position.offset.x - header.distances.left);
    header.y = Saturate<std::int32_t>(position.offset.y - header.distances.top);
    header.width = Saturate<std::int32_t>(frame.extents.Width());
    header.height = Saturate<std::int32_t>(frame.extents.Height());
    header.scale_x = header.scale_y = kUnscaled;
    header.flags = static_cast<std::uint16_t>(position.alignment_flags | object.flags);
    header.name = appearance.name;
    header.z_key = frame.stacking_key;
    header.transparency = appearance.transparency;
    block_.InsertPositionedObject(header, std::move(object.payload));
}

Bytes FrameWriter::BuildNestedDocument(const FrameRecord& frame) const {
    Bytes document;
    AppendRecord(document, HostDocumentHeader{.blocks = Narrow<std::uint16_t>(frame.text_blocks.size())});
    for (const ByteView block : frame.text_blocks) AppendBytes(document, block);
    AppendRecord(document, kEndOfBlocks);
    // An unfilled frame is fully transparent and keeps its colour.
    const std::uint32_t fill = frame.fill_color.value_or(kHostNoColor);
    const auto border = Saturate<std::uint16_t>(frame.stroked ? frame.border_width : 0);
    sources_.doc_info.WriteNested(document, ToHostSides(frame.insets), fill, border);
    AppendRecord(document, U16{0});  // no sections
    return document;
}

std::uint16_t FrameWriter::AddName(std::uint32_t name_index) {
    return block_.AddBlockString(sources_.names.At(name_index));
}

}  // namespace qn
