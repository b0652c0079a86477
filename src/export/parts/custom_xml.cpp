/*
 * Splits the payload of a control into its data, which becomes an XML part, and its preview, which
 * goes the way of any other picture. The picture returned carries the reference to the data.
 */
#include "base/text.h"
#include "export/package/package.h"
#include "export/parts/media.h"
#include "hostdoc/objects/object_desc.h"

namespace qn {

// The data and the preview share their name and number.
std::optional<CFExportPicture> MediaParts::AddControl(const HostObjectHeaderEx& desc, ByteView payload,
                                                      NetControlKind kind) {
    const ControlPayload control = ReadControlPayload(payload);
    // Without data the control is exported as a plain picture, with a number from the count of
    // images.
    if (control.data.empty()) return AddPicture(desc, control.preview);

    const std::u16string stem = ToUtf16(ValueName(kind));
    // Takes the count before it rises, because AddImage raises its counter before use. With two
    // controls so far, the data is numbered 3 and the preview raises its copy from 2 to 3 as well.
    std::uint32_t previews = controls_++;
    const MediaPart data =
        AddLastingPart(NumberedPartName(u"/customXML/" + stem, controls_, u".xml"), ContentKind::textXml, control.data);
    std::optional<CFExportPicture> picture = AddPicture(desc, control.preview, {.stem = stem, .counter = previews});
    if (picture) picture->control = {kind, control.version, data};
    return picture;
}

}  // namespace qn
