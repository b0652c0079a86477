#pragma once

#include "import/properties/char_format.h"
#include "import/properties/para_format.h"
#include "import/properties/table_properties.h"

namespace qn {

// The formatting that a style, or one band of a table style, states. It is laid over a format only where it is used.
// What is not stated changes nothing, so there is no need to ask whether a group is empty.
struct PropertyTokenList {
    ParagraphProperties paragraph;
    RunProperties run;
    TableProperties table;
    RowProperties row;
    CellProperties cell;
};

}  // namespace qn
