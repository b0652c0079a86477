#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"
#include "hostdoc/records/object_records.h"

// The export describes every object as if it were a positioned one.

namespace qn {

struct InlineObject;
struct OlderObject;

HostObjectHeaderEx ObjectDescFromBlockObject(const InlineObject& object);
HostObjectHeaderEx ObjectDescFromHostRecord(const OlderObject& object);

// What the payload of a picture holds: a link, else an image, else nothing.
struct PicturePayload {
    std::u16string link;
    std::u16string type;  // of the image: "png"
    ByteView image;
};

// Both fail for an offset or length that leads out of the payload.
PicturePayload ReadPicturePayload(ByteView payload);

struct ControlPayload {
    std::uint32_t version = 0;
    ByteView data;
    ByteView preview;  // the payload of a picture
};

ControlPayload ReadControlPayload(ByteView payload);

// The compound file in the payload of an OLE object; nothing when the payload is not an item of the host's own class.
std::optional<ByteView> IsOleItemRecord(ByteView payload);

}  // namespace qn
