#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "base/bytes.h"
#include "hostdoc/picture.h"

namespace qn {

class StringTable;
class ZipPackage;

// Turns PictureRecords into host objects, reading their bytes from the package. One serves a whole import, because OLE
// objects are numbered across all blocks.
class ObjectRecordWriter {
public:
    // `names` is the import's table, into which the records' name indexes point.
    ObjectRecordWriter(const ZipPackage& package, const StringTable& names) : package_(package), names_(names) {}

    // A block's object array: a HostObjectHeader and a payload for each picture.
    Bytes WriteObjectRecords(std::span<const PictureRecord> pictures);

    // A block's object extensions, one for each picture, or nothing when no picture has a name. The names are added to
    // `block_strings`.
    Bytes WriteObjectNames(std::span<const PictureRecord> pictures, StringTable& block_strings) const;

private:
    const ZipPackage& package_;
    const StringTable& names_;
};

}  // namespace qn
