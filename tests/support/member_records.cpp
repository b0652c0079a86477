/*
 * Edits members of a finished ZIP archive at byte level. Lookups start at the end record, walk the
 * central directory to the entry of a name and follow its offset to the local header.
 * WithMemberRecords rewrites fields in place, while WithPackedData also changes the length of the
 * data and so corrects the offsets behind it. The public functions take the package by value and
 * return the changed copy.
 */
#include "support/member_records.h"

#include <zlib.h>

#include <optional>
#include <stdexcept>

#include "base/zip/zip_package.h"

namespace qn::test {
namespace {

// The end record is taken from the very last bytes, so the archive must not carry a comment behind
// it.
zip::EndRecord EndOf(ByteView package) {
    return package.Read<zip::EndRecord>(package.size() - sizeof(zip::EndRecord));
}

// Calls `visit` with the offset, the record and the name of each entry of the central directory.
template <class Visit>
void ForEachEntry(ByteView package, Visit visit) {
    const zip::EndRecord end = EndOf(package);
    ByteReader directory(package.From(end.directory_offset));
    for (std::uint16_t entry = 0; entry < end.entries; ++entry) {
        // The directory reader runs to the end of the package, so what is left gives the position:
        // with 1000 bytes in all and 122 left, the entry starts at 878.
        const std::size_t at = package.size() - directory.Rest().size();
        const auto record = directory.Read<zip::CentralRecord>();
        const std::string_view name = directory.Take(record.info.name_length).Chars();
        // The next record begins behind the extra field and the comment, so both must be skipped
        // even though nobody reads them.
        directory.Take(std::uint32_t{record.info.extra_length} + record.comment_length);
        visit(at, record, name);
    }
}

struct Located {
    std::size_t local = 0;
    std::size_t central = 0;
};

Located Locate(ByteView package, std::string_view name) {
    std::optional<Located> found;
    ForEachEntry(package, [&](std::size_t at, const zip::CentralRecord& record, std::string_view entry_name) {
        // If a name occurs twice, the first entry wins, as the walk has no way to stop early.
        if (entry_name == name && !found) found = Located{record.local_offset, at};
    });
    if (!found) throw std::invalid_argument("no such member");
    return *found;
}

}  // namespace

// `change` works on copies of the fields that both records have in common, which are then written
// back over the old ones. The records keep their size, so no offset moves.
Bytes WithMemberRecords(Bytes package, std::string_view name, const std::function<void(MemberRecords&)>& change) {
    const auto [local, central] = Locate(package, name);
    auto local_header = ByteView(package).Read<zip::LocalHeader>(local);
    auto central_record = ByteView(package).Read<zip::CentralRecord>(central);
    MemberRecords records{local_header.info, central_record.info};
    change(records);
    local_header.info = records.local;
    central_record.info = records.central;
    PatchRecord(package, local, local_header);
    PatchRecord(package, central, central_record);
    return package;
}

namespace {

// The packed data of the member `name`.
ByteView PackedDataOf(ByteView package, std::string_view name) {
    const std::size_t local = Locate(package, name).local;
    const auto header = package.Read<zip::LocalHeader>(local);
    // The lengths come from the local header, because its extra field may differ in length from
    // the central one. The packed size must stand there too, not just in the central record.
    return package.Sub(local + sizeof header + header.info.name_length + header.info.extra_length,
                       header.info.compressed_size);
}

// `package` with `data` in place of the packed data of the member `name`, which both its records count as packed.
Bytes WithPackedData(Bytes package, std::string_view name, ByteView data) {
    // These positions are worked out before the erase, which invalidates `packed`. `data` is read
    // after it, so it must not point into `package`.
    const std::size_t local = Locate(package, name).local;
    const ByteView packed = PackedDataOf(package, name);
    const auto data_at = static_cast<std::size_t>(packed.data() - package.data());
    const std::size_t data_end = data_at + packed.size();
    // A shorter replacement wraps around: 10 bytes fewer give 4294967286, and adding that to a
    // 32-bit offset of 500 comes out as 490.
    const auto growth = static_cast<std::uint32_t>(data.size() - packed.size());
    package.erase(package.begin() + static_cast<std::ptrdiff_t>(data_at),
                  package.begin() + static_cast<std::ptrdiff_t>(data_end));
    package.insert(package.begin() + static_cast<std::ptrdiff_t>(data_at), data.begin(), data.end());

    // Everything behind the data moves by its growth.
    zip::EndRecord end = EndOf(package);
    // The end record must be corrected first, since the walk below finds the moved directory
    // through it.
    if (end.directory_offset >= data_end) end.directory_offset = end.directory_offset + growth;
    PatchRecord(package, package.size() - sizeof end, end);
    ForEachEntry(package, [&](std::size_t at, zip::CentralRecord record, std::string_view) {
        // The changed member and those in front of it keep their local offsets.
        if (record.local_offset <= local) return;
        record.local_offset = record.local_offset + growth;
        PatchRecord(package, at, record);
    });
    const auto packed_size = static_cast<std::uint32_t>(data.size());
    return WithMemberRecords(std::move(package), name, [packed_size](MemberRecords& records) {
        records.local.compressed_size = records.central.compressed_size = packed_size;
    });
}

}  // namespace

Bytes WithJunkInMember(Bytes package, std::string_view name, std::uint32_t count) {
    const ByteView packed = PackedDataOf(package, name);
    // The data has to be copied, since the package it lies in is handed over and changed below.
    Bytes data(packed.begin(), packed.end());
    data.insert(data.end(), count, std::uint8_t{'J'});
    return WithPackedData(std::move(package), name, data);
}

Bytes WithStoredMember(Bytes package, std::string_view name) {
    ZipPackage archive;
    if (!archive.Open(package)) throw std::invalid_argument("no archive");
    const std::optional<Bytes> bytes = archive.GetPart(name)->GetDataArray();
    if (!bytes) throw std::invalid_argument("a damaged member");
    // The checksum and the unpacked size stay as they were, because the content is the same. The
    // inner call has already set the packed size to the full length.
    return WithMemberRecords(WithPackedData(std::move(package), name, *bytes), name, [](MemberRecords& records) {
        for (zip::MemberInfo* info : {&records.local, &records.central}) {
            info->version_needed = 10;
            info->method = zip::Method::stored;
        }
    });
}

std::uint32_t CrcWithZeros(std::uint32_t crc, std::uint64_t count) {
    // The checksum of 2^k zeros doubles to that of 2^(k+1) zeros.
    const std::uint8_t zero = 0;
    uLong zeros = crc32(0, &zero, 1);
    uLong result = crc;
    // Walks the bits of `count`, with `zeros` the checksum of `length` zeros: 5 appends a run of 1
    // and then a run of 4. `zeros` must be combined before `length` doubles. A count of 0 returns
    // `crc` unchanged.
    for (z_off_t length = 1; count != 0; count >>= 1, zeros = crc32_combine(zeros, zeros, length), length *= 2) {
        if ((count & 1) != 0) result = crc32_combine(result, zeros, length);
    }
    return static_cast<std::uint32_t>(result);
}

}  // namespace qn::test
