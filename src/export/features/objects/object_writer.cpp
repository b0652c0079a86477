#include "export/features/objects/object_writer.h"

// Drawing objects are not exported yet: every story has none.

namespace qn {

void ExportObjects::CollectObjects() {}

const StoryObjects& ExportObjects::OfMainText() const {
    return main_text_;
}

const StoryObjects& ExportObjects::OfHeaderFooter(std::size_t, HeaderFooterKind) const {
    return main_text_;
}

void ObjectWriter::WriteFloatingObjects(CXmlNode, std::uint32_t) {}

void ObjectWriter::WriteInlineObject(CXmlNode) {}

void ObjectWriter::SkipInlineObject() {}

}  // namespace qn
