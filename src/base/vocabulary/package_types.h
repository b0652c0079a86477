#pragma once

#include "base/vocabulary/table.h"

namespace qn {

// ContentKind and RelationshipType, for use with FindValue and ValueName.
#define QN_VOCABULARY_LIST "base/vocabulary/package_types.def"
#include "base/vocabulary/declare_enums.inc"

}  // namespace qn
