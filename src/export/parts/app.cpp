/*
 * Writes /docProps/app.xml with the name of the application and, where the document has a known
 * location, the base for its hyperlinks. The part is created, filled and flushed in one call.
 */
#include "export/parts/app.h"

#include "export/package/package.h"
#include "hostdoc/document_setup.h"
#include "platform/module.h"

namespace qn {

void WriteAppPropsPart(CFPackage& package, const DocumentSetup& setup) {
    constexpr Namespace kDeclared[] = {Namespace::vt};
    CFPackagePart& part = package.CreatePart(u"/docProps/app.xml", ContentKind::extendedProperties).part;
    const CXmlNode properties = part.CreateRootElement(Namespace::extendedProperties, Element::Properties, kDeclared);
    properties.AddChild(Element::Application).SetText(platform::ApplicationName());
    // Relative hyperlinks are resolved against this base, so it is left out when there is no
    // location to give.
    if (setup.location.IsKnown()) properties.AddChild(Element::HyperlinkBase).SetText(setup.location.NativeText());
    part.Flush();
}

}  // namespace qn
