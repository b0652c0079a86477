#pragma once

#include "hostdoc/records/format_records.h"

namespace qn {

// Brings a font into the form that the host expects: a charset that it knows, the right charset and pitch for
// well-known faces, and "Arial" with the Cyrillic charset for a name like "Arial Cyr".
void ValidateFontRecord(FontRec& font);

}  // namespace qn
