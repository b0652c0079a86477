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

// A raw inflate stream over the whole of `packed`.
class InflateStream {
public:
    explicit InflateStream(ByteView packed) {
        stream_.next_in = packed.data();
        stream_.avail_in = static_cast<uInt>(packed.size());
        const int status = inflateInit2(&stream_, kRawDeflate);
        ThrowIfOutOfMemory(status);
        ready_ = status == Z_OK;
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    ~InflateStream() {
        if (ready_) inflateEnd(&stream_);
    }

    // Inflates into `out` and answers how many bytes went there, or nothing once the stream fails. Ended() tells
    // whether the stream has reached its end.
    std::optional<std::size_t> Into(std::span<std::uint8_t> out, int flush) {
        if (!ready_) return std::nullopt;
        std::uint8_t no_output = 0;  // zlib refuses a null pointer even for no bytes
        stream_.next_out = !out.empty() ? out.data() : &no_output;
        stream_.avail_out = static_cast<uInt>(std::min<std::size_t>(out.size(), UINT32_MAX));
        const uInt room = stream_.avail_out;
        status_ = inflate(&stream_, flush);
        ThrowIfOutOfMemory(status_);
        if (status_ != Z_OK && status_ != Z_STREAM_END) return std::nullopt;
        return room - stream_.avail_out;
    }

    bool Ended() const { return status_ == Z_STREAM_END; }

private:
    z_stream stream_{};
    bool ready_ = false;
    int status_ = Z_OK;
};

// Appends the inflated bytes to `out` and answers whether the stream is sound and gives exactly `size` of them. Room
// starts at the size, or at what packed XML usually holds when the size claims more, and then doubles as the stream
// fills it: a stream that ends long before its size has cost little. It never exceeds the size by more than the one
// byte that shows a stream going on.
bool InflateExactlyInto(ByteView packed, std::uint32_t size, Bytes& out) {
    const std::size_t start = out.size();
    constexpr std::uint64_t kUsualExpansion = 8;
    const std::uint64_t most = std::uint64_t{size} + 1;
    std::uint64_t room = std::clamp<std::uint64_t>(packed.size() * kUsualExpansion, 1, most);
    const auto make_room = [&] {
        out.reserve(start + room);  // exactly: the vector's own growth could double a large block once more
        out.resize(start + room);
    };
    make_room();
    InflateStream stream(packed);
    std::size_t produced = 0;
    while (!stream.Ended() && produced < most) {
        if (produced == room) {
            room = std::min(most, 2 * room);
            make_room();
        }
        const std::optional<std::size_t> more = stream.Into(std::span(out).subspan(start + produced), Z_NO_FLUSH);
        if (!more) return false;
        produced += *more;
    }
    out.resize(start + produced);
    return stream.Ended() && produced == size;
}

// Whether the stream is sound and gives exactly `size` bytes whose checksum is `crc`, inflated piece by piece.
bool InflatesTo(ByteView packed, std::uint32_t size, std::uint32_t crc) {
    constexpr std::size_t kPiece = 64 * 1024;
    Bytes piece(kPiece);
    InflateStream stream(packed);
    std::uint64_t produced = 0;
    std::uint32_t found = 0;
    while (!stream.Ended() && produced <= size) {
        const std::optional<std::size_t> more = stream.Into(piece, Z_NO_FLUSH);
        if (!more) return false;
        found = UpdateCrc(found, ByteView(piece.data(), *more));
        produced += *more;
    }
    return stream.Ended() && produced == size && found == crc;
}

enum class Packing { deflated, stored, unsupported };

Packing PackingOf(const zip::MemberInfo& info) {
    // Some archivers name their operating system in the upper byte. Writers of ZIP64 claim its version for members
    // that do not use it; a later version names a feature that this reader lacks, such as strong encryption.
    constexpr std::uint8_t kNewestVersionRead = 45;
    if (static_cast<std::uint8_t>(info.version_needed) > kNewestVersionRead) return Packing::unsupported;
    if (info.method == zip::Method::deflated) return Packing::deflated;
    if (info.method == zip::Method::stored) return Packing::stored;
    return Packing::unsupported;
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
    // The member is read at its central size. The local checksum is stated for those bytes only where the local size
    // agrees; one left to a data descriptor, filled in late or left blank does not count.
    if ((local.info.flags & zip::MemberInfo::kHasDataDescriptor) == 0 && local.info.size == central.info.size) {
        part.info_.crc = local.info.crc;
    }
    const std::uint32_t data_offset = local.info.name_length + local.info.extra_length;
    const std::uint32_t data_size =
        central.info.method == zip::Method::stored ? central.info.size : central.info.compressed_size;
    if (rest.Has(data_offset, data_size)) part.data_ = rest.Sub(data_offset, data_size);
    return part;
}

bool Part::CouldHoldSize() const {
    switch (PackingOf(info_)) {
    case Packing::stored: return data_.size() == info_.size;
    case Packing::deflated: return !data_.empty() && info_.size <= data_.size() * kMostExpansion;
    case Packing::unsupported: return false;
    }
    return false;
}

bool Part::IsSound() const {
    if (!CouldHoldSize()) return false;
    if (PackingOf(info_) == Packing::deflated) return InflatesTo(data_, info_.size, info_.crc);
    return UpdateCrc(0, data_) == info_.crc;  // a stored member that could hold its size is exactly that long
}

std::optional<Bytes> Part::GetDataArray() const {
    Bytes bytes;
    if (!AppendDataTo(bytes)) return std::nullopt;
    return bytes;
}

bool Part::AppendDataTo(Bytes& out) const {
    if (!CouldHoldSize()) return false;
    const std::size_t start = out.size();
    bool sound = true;
    if (PackingOf(info_) == Packing::deflated) {
        sound = InflateExactlyInto(data_, info_.size, out);
    } else {
        AppendBytes(out, data_);  // a stored member that could hold its size is exactly that long
    }
    if (sound && UpdateCrc(0, ByteView(out).From(start)) == info_.crc) return true;
    out.resize(start);
    return false;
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
    part.storage_ = std::move(output_);
    // Spare room adds up over many small members. Copying a large one would touch more memory than it frees.
    constexpr std::size_t kLargeMember = 256 * 1024;
    if (part.storage_.size() < kLargeMember) part.storage_.shrink_to_fit();
    part.name_ = ByteView(part.storage_).Sub(0, info_.name_length).Chars();
    part.data_ = ByteView(part.storage_).From(info_.name_length);
    return part;
}

Part PartCompressor::PackLater(std::string_view name, ByteView bytes) {
    name = MemberName(name);
    Require(!name.empty());
    Part part;
    part.info_.name_length = Narrow<std::uint16_t>(name.size());
    part.info_.size = Narrow<std::uint32_t>(bytes.size());
    part.info_.crc = UpdateCrc(0, bytes);
    if (!bytes.empty()) part.info_.method = zip::Method::deflated;
    part.storage_.assign(name.begin(), name.end());
    part.name_ = ByteView(part.storage_).Chars();
    part.unpacked_ = bytes;
    return part;
}

std::uint64_t PartCompressor::PackedBound(std::uint32_t size) {
    return size != 0 ? deflateBound(stream_.get(), size) : 0;
}

std::uint32_t PartCompressor::PackInto(const Part& part, std::span<std::uint8_t> out) {
    Require(part.IsPackedLater() && out.size() >= PackedBound(part.info_.size));
    Require(deflateReset(stream_.get()) == Z_OK);
    stream_->next_in = part.unpacked_.data();
    stream_->avail_in = static_cast<uInt>(part.unpacked_.size());
    stream_->next_out = out.data();
    stream_->avail_out = static_cast<uInt>(std::min<std::size_t>(out.size(), UINT32_MAX));
    Require(deflate(stream_.get(), Z_FINISH) == Z_STREAM_END);
    return Narrow<std::uint32_t>(stream_->total_out);
}

Part PartCompressor::Pack(const Part& part) {
    Restart(part.GetName());
    Write(part.unpacked_);
    return Finish();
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
