/*
 * Reads and writes the two fixed-size face names of a FontRec, where a name ends at the first NUL
 * or at the end of its field.
 */
#include "hostdoc/records/format_records.h"

#include <algorithm>

namespace qn {

std::u16string FontRec::Face() const {
    return {face.begin(), std::ranges::find(face, std::uint16_t{0}, &U16::Get)};
}

std::string_view FontRec::AnsiFace() const {
    return {ansi_face.begin(), std::ranges::find(ansi_face, '\0')};
}

void FontRec::SetFace(std::u16string_view name) {
    // Clearing first leaves no remains of a longer old name, which operator== would compare too.
    face = {};
    std::ranges::copy(name.substr(0, kFaceSize), face.begin());
}

void FontRec::SetAnsiFace(std::string_view name) {
    ansi_face = {};
    name.copy(ansi_face.data(), kFaceSize);
}

}  // namespace qn
