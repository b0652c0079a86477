#include "base/zip/part.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <new>

#include "base/numeric.h"

namespace qn {
namespace {

constexpr int kRawDeflate = -MAX_WBITS;
constexpr int kMemoryLevel = 8;

// No deflate stream grows by more than this factor.
constexpr std::uint64_t kMostExpansion = 1032;

std::uint32_t UpdateCrc(std::uint32_t crc, ByteView bytes) {
    return bytes.empty() ? crc : static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

void ThrowIfOutOfMemory(int status) {
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
}

// Nothing unless the stream is sound, ends and fits in `size` bytes. A shorter stream leaves the rest zero.
std::optional<Bytes> Inflate(ByteView packed, std::uint32_t size) {
    if (packed.empty() || size > packed.size() * kMostExpansion) return std::nullopt;
    Bytes bytes(size);
    std::uint8_t no_output = 0;  // zlib refuses a null pointer even for no bytes

    z_stream stream{};
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = size != 0 ? bytes.data() : &no_output;
    stream.avail_out = size;
    int status = inflateInit2(&stream, kRawDeflate);
    if (status == Z_OK) {
        status = inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
    }
    ThrowIfOutOfMemory(status);
    if (status != Z_STREAM_END) return std::nullopt;
    return bytes;
}

std::optional<Bytes> Unpack(const zip::MemberInfo& info, ByteView packed) {
    // Some archivers name their operating system in the upper byte.
    const auto version = static_cast<std::uint8_t>(info.version_needed);
    if (info.method == zip::Method::deflated && version == zip::kVersionForDeflating) return Inflate(packed, info.size);
    if (info.method == zip::Method::stored && packed.size() == info.size &&
        (version == zip::kVersionForStoring || version == zip::kVersionForDeflating)) {
        return Bytes(packed.begin(), packed.end());
    }
    return std::nullopt;
}

}  // namespace

std::optional<Part> Part::ReadHeaders(const zip::CentralRecord& central, ByteView archive) {
    if (!archive.Has(central.local_offset, sizeof(zip::LocalHeader))) return std::nullopt;
    const auto local = archive.Read<zip::LocalHeader>(central.local_offset);
    const ByteView rest = archive.From(central.local_offset + sizeof local);
    if (local.signature != zip::LocalHeader::kSignature || !rest.Has(0, local.info.name_length)) return std::nullopt;

    Part part;
    part.name_ = rest.Sub(0, local.info.name_length).Chars();
    part.info_ = central.info;
    part.checked_size_ = central.info.size;
    // The local checksum and size count, unless they are left to a data descriptor. The checksum covers no more than
    // the local size, so it also holds for a member that the central size pads with zeros.
    if ((local.info.flags & zip::MemberInfo::kHasDataDescriptor) == 0) {
        part.info_.crc = local.info.crc;
        part.checked_size_ = std::min<std::uint32_t>(local.info.size, central.info.size);
    }
    const std::uint32_t data_offset = local.info.name_length + local.info.extra_length;
    const std::uint32_t data_size =
        central.info.method == zip::Method::stored ? central.info.size : central.info.compressed_size;
    if (rest.Has(data_offset, data_size)) part.data_ = rest.Sub(data_offset, data_size);
    return part;
}

std::optional<Bytes> Part::GetDataArray() const {
    std::optional<Bytes> bytes = Unpack(info_, data_);
    if (bytes && UpdateCrc(0, ByteView(*bytes).Sub(0, checked_size_)) != info_.crc) return std::nullopt;
    return bytes;
}

void PartCompressor::EndStream::operator()(z_stream_s* stream) const {
    deflateEnd(stream);
    delete stream;
}

PartCompressor::PartCompressor(std::string_view name) : stream_(new z_stream{}) {
    Begin(name);
    const int status =
        deflateInit2(stream_.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY);
    ThrowIfOutOfMemory(status);
    Require(status == Z_OK);
}

void PartCompressor::Restart(std::string_view name) {
    Begin(name);
    Require(deflateReset(stream_.get()) == Z_OK);
}

void PartCompressor::Write(ByteView bytes) {
    if (bytes.empty()) return;
    info_.size = Narrow<std::uint32_t>(std::uint64_t{info_.size} + bytes.size());
    info_.crc = UpdateCrc(info_.crc, bytes);
    Deflate(bytes, Z_NO_FLUSH);
}

Part PartCompressor::Finish() {
    if (info_.size != 0) {
        Deflate({}, Z_FINISH);
        info_.method = zip::Method::deflated;
        info_.compressed_size = Narrow<std::uint32_t>(output_.size() - info_.name_length);
    }

    Part part;
    part.info_ = info_;
    part.checked_size_ = info_.size;
    part.storage_ = std::move(output_);
    // Spare room adds up over many small members. Copying a large one would touch more memory than it frees.
    constexpr std::size_t kLargeMember = 256 * 1024;
    if (part.storage_.size() < kLargeMember) part.storage_.shrink_to_fit();
    part.name_ = ByteView(part.storage_).Sub(0, info_.name_length).Chars();
    part.data_ = ByteView(part.storage_).From(info_.name_length);
    return part;
}

void PartCompressor::Begin(std::string_view name) {
    name = MemberName(name);
    Require(!name.empty());
    info_ = {};
    info_.name_length = Narrow<std::uint16_t>(name.size());
    output_.assign(name.begin(), name.end());
}

void PartCompressor::Deflate(ByteView bytes, int flush) {
    constexpr uInt kRoomPerCall = 16 * 1024;
    stream_->next_in = bytes.data();
    stream_->avail_in = static_cast<uInt>(bytes.size());
    do {
        output_.resize(output_.size() + kRoomPerCall);
        stream_->next_out = output_.data() + output_.size() - kRoomPerCall;
        stream_->avail_out = kRoomPerCall;
        Require(deflate(stream_.get(), flush) != Z_STREAM_ERROR);
        output_.resize(output_.size() - stream_->avail_out);
    } while (stream_->avail_out == 0);
}

}  // namespace qn
