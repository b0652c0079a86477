/*
 * Writes the main document part: the root, an optional page background, then the body. The text
 * itself is left to a StoryWriter, which gets the blocks of the document and the objects of the
 * main text as its source.
 */
#include "export/parts/document.h"

#include "export/body/story_writer.h"
#include "export/export_context.h"
#include "export/features/drawings/export_objects.h"
#include "export/package/package.h"
#include "export/properties/colors.h"
#include "hostdoc/document_reader.h"
#include "hostdoc/document_setup.h"

namespace qn {

void WriteDocumentPart(ExportContext& context) {
    CFPackagePart& part = context.package.DocumentPart();
    const CXmlNode document = CreateStoryRoot(part, Element::document);
    // The background has to come before the body in the schema, so it is added first. Without a
    // page color there is no element.
    if (const auto& color = context.setup.page_color)
        document.AddChild(Element::background).SetAttr(Attribute::color, FormatColorValue(*color));

    const StorySource source{.mode = ExportStoryMode::mainText,
                             .blocks = context.document.blocks,
                             .stored_blocks = context.document.stored_blocks,
                             .objects = context.objects.OfMainText()};
    StoryWriter(context, part, source).WriteBodyText(document.AddChild(Element::body));
    // Comes last, once the whole body has been written below the root.
    part.Flush();
}

}  // namespace qn
