#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "base/xml/node.h"
#include "hostdoc/document_reader.h"

namespace qn {

class CFPackagePart;
struct ExportContext;
struct StoryObjects;

// The payload of a text frame is a host document of its own. Unlike the outermost one, it is ResultCode::badInput when
// its version is too old.
HostDocument ReadFrameDocument(ByteView payload);

// Writes the text of a frame into its w:txbxContent, which lies in `part`. The text uses the styles, fonts and list
// definitions of the outermost document. `width` is the frame's, inner margins included.
void WriteFrameStory(ExportContext& context, CFPackagePart& part, CXmlNode container, const HostDocument& frame,
                     std::int32_t width, const StoryObjects& objects);

}  // namespace qn
