#pragma once

#include "base/xml/node.h"
#include "export/properties/paragraph_properties.h"

namespace qn {

// Appends the w:tabs that turns the style's stops into the paragraph's, when there is anything to say.
void WriteTabs(CXmlNode pPr, const HostParaFormat& format, const ParagraphContext& context);

}  // namespace qn
