#pragma once

#include "base/xml/node.h"
#include "export/features/drawings/export_object.h"

namespace qn {

class ZOrder;

// Adds a w:drawing to the run, and what it refers to to the relationships of the run's part.
void WritePicture(CXmlNode run, const CFExportObject& object, const CFExportPicture& picture,
                  CFRelationships& relationships, ZOrder& z_order);

}  // namespace qn
