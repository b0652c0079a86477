#pragma once

#include <optional>

#include "base/bytes.h"
#include "hostdoc/object_records.h"

// The export describes every object as if it were a positioned one.

namespace qn {

struct InlineObject;
struct OlderObject;

HostObjectHeaderEx ObjectDescFromBlockObject(const InlineObject& object);
HostObjectHeaderEx ObjectDescFromHostRecord(const OlderObject& object);

// The compound file in the payload of an OLE object; nothing when the payload is not an item of the host's own class.
std::optional<ByteView> IsOleItemRecord(ByteView payload);

}  // namespace qn
