#include "export/body/frame_story.h"

#include "base/numeric.h"
#include "export/body/story_writer.h"

namespace qn {

HostDocument ReadFrameDocument(ByteView payload) {
    const bool too_old = payload.size() >= sizeof(HostDocumentHeader) &&
                         payload.Read<HostDocumentHeader>().version < kHostDocumentVersion;
    Require(!too_old, ResultCode::badInput);
    return ReadHostDocument(payload);
}

void WriteFrameStory(ExportContext& context, CFPackagePart& part, CXmlNode container, const HostDocument& frame,
                     std::int32_t width, const StoryObjects& objects) {
    const HostSides<I16> insets = frame.doc_info ? frame.doc_info->head.margins : HostSides<I16>{};
    const StorySource source{.mode = ExportStoryMode::frame,
                             .blocks = frame.blocks,
                             .objects = objects,
                             .text_width = Saturate<std::int32_t>(std::int64_t{width} - insets.left - insets.right)};
    StoryWriter(context, part, source).WriteBodyText(container);
}

}  // namespace qn
