#pragma once

#include <string>

namespace qn {

class PackageIndex;
class Parser;

// What the import uses of the core and extended properties.
struct DocumentProperties {
    std::u16string title;
    std::u16string hyperlink_base;
    bool written_by_this_filter = false;
    // Cleared for the one release of this filter whose tables do not allow for the first cell's margin.
    bool first_cell_margin_rule = true;
};

// Either part may be missing.
void ReadDocPropsParts(PackageIndex& package, Parser& parser, DocumentProperties& properties);

}  // namespace qn
