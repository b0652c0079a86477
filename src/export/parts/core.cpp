/*
 * Writes /docProps/core.xml, whose one property is the title of the document. The part is created,
 * filled and flushed in one call.
 */
#include "export/parts/core.h"

#include "export/package/package.h"
#include "hostdoc/document_setup.h"

namespace qn {

void WriteCorePropsPart(CFPackage& package, const DocumentSetup& setup) {
    constexpr Namespace kDeclared[] = {Namespace::dc, Namespace::dcterms, Namespace::dcmitype, Namespace::xsi};
    CFPackagePart& part = package.CreatePart(u"/docProps/core.xml", ContentKind::coreProperties).part;
    const CXmlNode properties = part.CreateRootElement(Namespace::cp, Element::coreProperties, kDeclared);
    // The title belongs to the Dublin Core namespace, not to that of the root. An empty title
    // still gets its element.
    properties.AddChild(Namespace::dc, Element::title).SetText(setup.title);
    part.Flush();
}

}  // namespace qn
