#pragma once

namespace qn {

class CFPackage;
class ListDefinitions;

// Writes word/numbering.xml when the document has lists.
void WriteNumberingPart(CFPackage& package, const ListDefinitions& lists);

}  // namespace qn
