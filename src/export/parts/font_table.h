#pragma once

namespace qn {

class CFPackage;
class FontList;

// Writes word/fontTable.xml.
void WriteFontTable(CFPackage& package, const FontList& fonts);

}  // namespace qn
