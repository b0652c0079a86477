/*
 * Puts the drawing objects of one story into its markup as the text walk reaches their anchors.
 * Floating objects come off a list through a cursor that moves only forward, inline ones are
 * looked up by place, and both end in WriteObject, which picks the writer for the content held.
 * Stacking numbers, the document's frame and the one-time shape type come from context_.objects,
 * which the whole export shares, so the order of writing decides who gets them.
 */
#include "export/features/drawings/object_writer.h"

#include <algorithm>
#include <variant>

#include "export/body/frame_story.h"
#include "export/body/paragraph_writer.h"
#include "export/export_context.h"
#include "export/features/drawings/export_objects.h"
#include "export/features/drawings/picture_writer.h"
#include "export/features/drawings/vml_writer.h"
#include "export/package/package.h"
#include "export/story_state.h"
#include "hostdoc/document_setup.h"

namespace qn {

// Within a block the calls must come with rising positions, because next_floating_ never goes
// back. With anchors at 3, 8 and 20, a call with 10 writes the first two and a later call with 25
// the third.
void ObjectWriter::WriteFloatingObjects(CXmlNode run_container, std::uint32_t last_position) {
    if (story_.mode == ExportStoryMode::mainText) {
        if (const auto frame = context_.objects.TakeDocumentFrame()) WriteObject(run_container, *frame);
    }
    const CFExportObject::Place reached{story_.block_index, last_position};
    const auto& objects = objects_.floating_objects;
    while (next_floating_ < objects.size() && objects[next_floating_].place <= reached)
        WriteObject(run_container, objects[next_floating_++]);
}

void ObjectWriter::WriteInlineObject(CXmlNode run_container, std::uint32_t position) {
    for (const CFExportObject& object : InlineObjectsAt(position)) WriteObject(run_container, object);
}

bool ObjectWriter::WritesInlineObject(std::uint32_t position) const {
    return std::ranges::any_of(InlineObjectsAt(position), [](const CFExportObject& object) {
        return !std::holds_alternative<std::monostate>(object.content);
    });
}

// This is a binary search, so inline_objects has to be sorted by place. Without a match the span
// is empty; several objects at one place are all returned.
std::span<const CFExportObject> ObjectWriter::InlineObjectsAt(std::uint32_t position) const {
    const CFExportObject::Place place{story_.block_index, position};
    return std::ranges::equal_range(objects_.inline_objects, place, {}, &CFExportObject::place);
}

void ObjectWriter::WriteObject(CXmlNode run_container, const CFExportObject& object) {
    // Leaving before a run is opened keeps an object without content from adding an empty run, in
    // step with WritesInlineObject.
    if (std::holds_alternative<std::monostate>(object.content)) return;
    const CXmlNode run = object.Floats() ? run_container.AddChild(Element::r) : paragraphs_.OpenRun(run_container);
    ZOrder& z_order = context_.objects.Stacking();
    if (const auto* picture = std::get_if<CFExportPicture>(&object.content)) {
        WritePicture(run, object, *picture, story_.part.Relationships(), z_order);
    } else if (const auto* frame = std::get_if<CFExportFrame>(&object.content)) {
        WriteFrame(run, object, *frame);
    } else if (const auto* ole = std::get_if<CFExportOle>(&object.content)) {
        WriteOle(run, object, *ole);
    } else {
        WriteTextBoxMessage(run, object, "Problem with OLE-object", z_order.NextFrameZIndex(object));
    }
}

void ObjectWriter::WriteFrame(CXmlNode run, const CFExportObject& object, const CFExportFrame& frame) {
    const HostDocument document = ReadFrameDocument(frame.document);
    const HostDocInfoHead& format = document.doc_info->head;
    const bool on_page = object.placement == CFExportObject::Placement::onPage;
    const FrameLook look{.border = format.frame_border,
                         .fill = on_page ? context_.setup.page_color : FillColorOf(format.page_color),
                         .insets = format.margins};
    // The frame draws its stacking number before its story is written, so OLE objects inside it
    // draw theirs later.
    const CXmlNode content = WriteVmlFrame(run, object, look, context_.objects.Stacking().NextFrameZIndex(object));
    WriteFrameStory(context_, story_.part, content, document, object.Width(), frame.objects);
}

void ObjectWriter::WriteOle(CXmlNode run, const CFExportObject& object, const CFExportOle& ole) {
    const CXmlNode container = OpenOleContainer(run, object);
    // The shape type goes ahead of the first OLE shape written; later shapes refer to it by id.
    if (context_.objects.TakePictureShapeType()) WriteVmlPictureShapeType(container);
    WriteOleObject(container, object, ole, story_.part.Relationships(),
                   context_.objects.Stacking().NextOleZIndex(object));
}

}  // namespace qn
