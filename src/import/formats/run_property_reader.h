#pragma once

#include "import/formats/char_format.h"

namespace qn {

class FontTable;
class Parser;

// Takes the child of w:rPr that is starting, unless it is w:rStyle. The fonts that it names are added to `fonts`.
void ReadRunProperty(Parser& parser, FontTable& fonts, CCharFormat& target);
void ReadRunProperty(Parser& parser, FontTable& fonts, RunProperties& target);

}  // namespace qn
