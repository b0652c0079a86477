#pragma once

namespace qn {

class FontTable;
class PackageIndex;
class Parser;
struct FormatState;

// Fills the table from the font table part, if there is one, and gives the document defaults their font.
void ReadFontTablePart(PackageIndex& package, Parser& parser, FontTable& fonts, FormatState& formats);

}  // namespace qn
