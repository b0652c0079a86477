#pragma once

#include "base/vocabulary/table.h"

namespace qn {

// One enumeration for each enumerated attribute type, for use with FindValue and ValueName.
#define QN_VOCABULARY_LIST "base/vocabulary/values.def"
#include "base/vocabulary/declare_enums.inc"

// The URI of the DrawingML extension that holds a NetControl. It is matched without regard to case.
inline constexpr std::string_view kNetControlExtensionUri = "{85D670A6-A591-439A-A43B-84359350AC5E}";

}  // namespace qn
