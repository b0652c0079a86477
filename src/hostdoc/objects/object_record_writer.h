#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/bytes.h"
#include "hostdoc/objects/picture.h"
#include "hostdoc/records/object_records.h"
#include "platform/window.h"

namespace qn {

class Part;
class StringTable;
class ZipPackage;

// What the two forms of object header say about a payload, and the payload.
struct HostObject {
    HostObjectKind kind = HostObjectKind::picture;
    std::uint16_t flags = 0;
    Bytes payload;
};

// The header of an object in the text flow, whose sizes stop at 65,535 twips.
HostObjectHeader MakeInlineHeader(const HostObject& object, std::int64_t width, std::int64_t height);

// Turns PictureRecords into host objects, reading their bytes from the package. One serves a whole import, because OLE
// objects are numbered across all blocks.
class ObjectRecordWriter {
public:
    // `names` is the import's table, into which the records' name indexes point.
    ObjectRecordWriter(const ZipPackage& package, const StringTable& names) : package_(package), names_(names) {}

    HostObject WriteObject(const PictureRecord& picture);

    // The objects of a block's text flow, one for each picture.
    std::vector<HostObject> WriteObjectRecords(std::span<const PictureRecord> pictures);

    // The extension that names a picture. The name is added to `block_strings`.
    HostObjectExtension WriteObjectName(const PictureRecord& picture, StringTable& block_strings) const;

    // A small package can use one large part any number of times. This fails with ResultCode::outOfMemory as soon as
    // the objects of the import outgrow the 32-bit sizes of a host document.
    void CountPayload(std::uint64_t size);

private:
    std::optional<Bytes> WriteOlePayload(const PictureRecord& picture);
    void AppendImage(Bytes& out, const PictureRecord& picture);
    void AppendControlData(Bytes& out, const ControlData& control);
    const Part* FindPart(std::u16string_view name) const;
    ByteView ReadPart(std::u16string_view name);

    const ZipPackage& package_;
    const StringTable& names_;
    platform::Dpi dpi_ = platform::GetScreenDpi();
    std::uint32_t ole_objects_ = 0;
    std::uint64_t payload_bytes_ = 0;

    // A part's bytes are kept from its second use on.
    std::unordered_map<const Part*, Bytes> used_parts_;
    Bytes last_part_;
};

}  // namespace qn
