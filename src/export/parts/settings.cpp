/*
 * Gathers what was settled elsewhere in the export, from the document setup, the sections and the
 * section writer, into the settings part. The children go out in the order that the schema fixes
 * for w:settings, so a new one has to be added at its own place.
 */
#include "export/parts/settings.h"

#include "export/export_context.h"
#include "export/package/package.h"
#include "export/section_writer.h"
#include "export/sections.h"
#include "hostdoc/document_setup.h"

namespace qn {

void WriteSettingsPart(const ExportContext& context) {
    CFPackagePart& part = context.package.CreatePart(u"/word/settings.xml", ContentKind::settings).part;
    const CXmlNode settings = part.CreateRootElement(Namespace::w, Element::settings);
    // A reader shows the page colour only when asked to.
    if (context.setup.page_color) settings.AddChild(Element::displayBackgroundShape);
    if (!context.section_writer.BordersSurroundHeader()) settings.AddChild(Element::bordersDoNotSurroundHeader);
    if (!context.section_writer.BordersSurroundFooter()) settings.AddChild(Element::bordersDoNotSurroundFooter);
    // Zero takes the place of the host's interval for the whole document, not just for the
    // paragraph concerned.
    settings.AddVal(Element::defaultTabStop, context.stops_end_early ? 0 : context.setup.default_tab_interval);
    if (context.sections.even_and_odd_headers) settings.AddChild(Element::evenAndOddHeaders);
    settings.AddChild(Element::compat).AddChild(Element::noExtraLineSpacing);
    part.Flush();
}

}  // namespace qn
