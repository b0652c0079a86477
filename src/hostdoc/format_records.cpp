/*
 * Converts font names to and from fixed arrays, in which a name ends at the first zero or at the
 * end of the array.
 */
#include "hostdoc/format_records.h"

#include <algorithm>

namespace qn {

std::u16string FontRec::Face() const {
    std::u16string name;
    for (const std::uint16_t unit : face) {
        if (unit == 0) break;
        name.push_back(unit);
    }
    return name;
}

// The view points into this record and must not outlive it.
std::string_view FontRec::AnsiFace() const {
    return {ansi_face.begin(), std::ranges::find(ansi_face, '\0')};
}

void FontRec::SetFace(std::u16string_view name) {
    face = {};
    std::ranges::copy(name.substr(0, kFaceSize), face.begin());
}

void FontRec::SetAnsiFace(std::string_view name) {
    ansi_face = {};
    name.copy(ansi_face.data(), kFaceSize);
}

}  // namespace qn
