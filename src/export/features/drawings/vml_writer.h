#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/color.h"
#include "base/xml/node.h"
#include "export/features/drawings/export_object.h"

// Text frames and OLE objects, which are written as VML shapes.

namespace qn {

struct FrameLook {
    std::int32_t border = 0;  // twips; 0 for none
    std::optional<Color> fill;
    HostSides<I16> insets;
};

// Adds a text box to the run and answers its empty w:txbxContent.
CXmlNode WriteVmlFrame(CXmlNode run, const CFExportObject& object, const FrameLook& look, std::int64_t z_index);

// A grey box with a message in the object's place.
void WriteTextBoxMessage(CXmlNode run, const CFExportObject& object, std::string_view message, std::int64_t z_index);

// Adds the w:object or w:pict of an OLE object to the run. It takes the shape type, when that is due, and the object.
CXmlNode OpenOleContainer(CXmlNode run, const CFExportObject& object);
void WriteVmlPictureShapeType(CXmlNode container);
void WriteOleObject(CXmlNode container, const CFExportObject& object, const CFExportOle& ole,
                    CFRelationships& relationships, std::int64_t z_index);

}  // namespace qn
