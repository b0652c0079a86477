/*
 * Builds part names as text. A numbered name is put together from a stem, a padded number and an
 * ending, and the name of a relationships part is derived from the folder and file name of its
 * source.
 */
#include "export/package/part_name.h"

#include "base/text.h"

namespace qn {

CFPartName CFPartName::RelationshipsPart() const {
    // "/word/document.xml" gives "/word/_rels/document.xml.rels", and the package "/", whose file
    // name is empty, gives "/_rels/.rels".
    return CFPartName(std::u16string(Folder()).append(u"_rels/").append(FileName()).append(u".rels"));
}

std::u16string NumberedPartName(std::u16string_view stem, std::uint32_t number, std::u16string_view ending) {
    return std::u16string(stem).append(ZeroPadded(number, 4)).append(ending);
}

std::u16string ZeroPadded(std::uint32_t number, std::size_t digits) {
    std::u16string text = FormatInt(number);
    // Pads but never cuts: with four digits, 7 becomes "0007" and 12345 stays "12345".
    if (text.size() < digits) text.insert(0, digits - text.size(), u'0');
    return text;
}

}  // namespace qn
