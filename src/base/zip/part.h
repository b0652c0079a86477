#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "base/bytes.h"
#include "base/zip/records.h"

struct z_stream_s;

namespace qn {

// One member of a ZIP archive. A member that was read points into the archive; one that was compressed owns its bytes.
class Part {
public:
    Part(Part&&) = default;
    Part& operator=(Part&&) = default;

    // Nothing when the member's local header or name is not in the archive.
    static std::optional<Part> ReadHeaders(const zip::CentralRecord& central, ByteView archive);

    // UTF-8, without a leading '/'.
    std::string_view GetName() const { return name_; }

    // The uncompressed size that the archive claims.
    std::uint32_t Size() const { return info_.size; }

    // The uncompressed bytes; nothing when the member is damaged, packed in an unsupported way, or its stream ends
    // before its size. Room is made only as the stream yields bytes, so that a size claimed in vain costs little.
    std::optional<Bytes> GetDataArray() const;

    // Appends the uncompressed bytes to `out`, as GetDataArray would give them, and answers whether the member was
    // sound; `out` is then as it was.
    [[nodiscard]] bool AppendDataTo(Bytes& out) const;

    // Whether the packed data could hold Size() bytes, so that room may be made for them before they are unpacked.
    bool CouldHoldSize() const;

    // Whether the member unpacks to exactly Size() bytes with the checksum that the archive states. The bytes pass
    // through a small buffer and are not kept, so a large claim costs time but no room.
    bool IsSound() const;

    const zip::MemberInfo& Info() const { return info_; }

    // Empty when the data is not wholly in the archive.
    ByteView PackedData() const { return data_; }

    // Whether the member's bytes are still to be deflated, in which case PackedData() is empty.
    bool IsPackedLater() const { return !unpacked_.empty(); }

    // The members of a package are numbered from 0 in the order in which it took them.
    std::uint32_t Number() const { return number_; }

private:
    friend class PartCompressor;
    friend class ZipPackage;

    Part() = default;

    zip::MemberInfo info_;      // the checksum is the one that the archive states for all Size() bytes
    std::uint32_t number_ = 0;  // beside the packed header, where it takes no room
    std::string_view name_;
    ByteView data_;
    ByteView unpacked_;  // when packed later: the bytes to deflate
    Bytes storage_;      // behind the views when they do not point into an archive
};

// Deflates a member piece by piece, so that its uncompressed bytes need never be held whole. A name or a member that
// is too long for the format, and an empty name, fail with ResultCode::failure.
class PartCompressor {
public:
    // `name` is UTF-8; one leading '/' is dropped.
    explicit PartCompressor(std::string_view name);

    void Write(ByteView bytes);
    void Write(std::string_view text) { Write(BytesOfElements(text)); }

    Part Finish();

    // A member of these bytes, which are deflated only by PackInto and must stay as they are until then.
    static Part PackLater(std::string_view name, ByteView bytes);

    // The most room that PackInto can need for a member of `size` bytes.
    std::uint64_t PackedBound(std::uint32_t size);

    // Deflates the bytes of a member made by PackLater into `out`, which has room for PackedBound, as Write and Finish
    // would. Answers the size of the deflated data.
    std::uint32_t PackInto(const Part& part, std::span<std::uint8_t> out);

    // The member made by PackLater, deflated now into memory of its own.
    Part Pack(const Part& part);

    // Begins another member in the same working memory, which costs more to set up than a small member does to deflate.
    void Restart(std::string_view name);

private:
    struct EndStream {
        void operator()(z_stream_s* stream) const;
    };

    void Begin(std::string_view name);
    void Deflate(ByteView bytes, int flush);

    zip::MemberInfo info_;
    Bytes output_;  // the name, then the deflated data
    std::unique_ptr<z_stream_s, EndStream> stream_;
};

// A package's part name as the name of its member: "/word/document.xml" is stored as "word/document.xml".
constexpr std::string_view MemberName(std::string_view part_name) {
    return part_name.substr(part_name.starts_with('/') ? 1 : 0);
}

}  // namespace qn
