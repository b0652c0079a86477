#pragma once

#include <span>
#include <string>

namespace qn {

class CFPackage;
class FontList;
class ListDefinitions;
class StyleTable;

// Writes word/styles.xml when the document has styles, and registers their fonts and lists. `strings` is the string
// list of the document.
void WriteStylesPart(CFPackage& package, const StyleTable& styles, std::span<const std::u16string> strings,
                     FontList& fonts, ListDefinitions& lists);

}  // namespace qn
