#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "hostdoc/frames/frame_layout.h"
#include "hostdoc/frames/frame_placer.h"

namespace qn {

class BlockEditor;
class FrameMeasurer;
struct HostObject;
struct HostObjectExtension;

// Writes placed frames into one block: text as a nested host document, a picture as a positioned object, a group as
// its members. Any other shape is something that the host cannot show.
class FrameWriter {
public:
    FrameWriter(const FramePlacer::Sources& sources, FrameMeasurer& measurer, BlockEditor& block)
        : sources_(sources), measurer_(measurer), block_(block) {}

    // `anchor` is a position in the block.
    void Write(FrameRecord& frame, std::int32_t anchor, const FramePosition& position);

private:
    void WriteFrame(FrameRecord& frame, std::int32_t anchor, const FramePosition& position);
    void WritePositionedPicture(FrameRecord& frame, std::int32_t anchor, const FramePosition& position);
    void InsertPositioned(const FrameRecord& frame, std::int32_t anchor, const FramePosition& position,
                          const HostObjectExtension& appearance, HostObject object);
    Bytes BuildNestedDocument(const FrameRecord& frame) const;
    std::uint16_t AddName(std::uint32_t name_index);

    const FramePlacer::Sources& sources_;
    FrameMeasurer& measurer_;
    BlockEditor& block_;
};

}  // namespace qn
