#pragma once

#include <deque>

#include "base/xml/node.h"

namespace qn {

class CFPackagePart;

// Fills the root of [Content_Types].xml.
void WriteContentTypes(CXmlNode types, const std::deque<CFPackagePart>& parts);

}  // namespace qn
