#include "base/zip/zip_package.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "base/text.h"

namespace qn {
namespace {

using Directory = std::vector<zip::CentralRecord>;

// Finds the last end record of an image that leads to a sound central directory, unless it is one of ZIP64.
class DirectoryFinder {
public:
    explicit DirectoryFinder(ByteView image) : image_(image), entries_left_(image.size()) {}

    std::optional<Directory> Find() {
        if (image_.size() <= sizeof(zip::EndRecord)) return std::nullopt;
        for (std::size_t offset = image_.size() - sizeof(zip::EndRecord); offset > 0; --offset) {
            if (image_.Read<U32>(offset) != zip::EndRecord::kSignature) continue;
            const auto end = image_.Read<zip::EndRecord>(offset);
            // Its directory is where only the ZIP64 records say: any found before them would be another archive's.
            if (DefersToZip64(end, offset)) return std::nullopt;
            if (!IsPlausible(end, offset)) continue;
            if (!walked_.emplace(end.directory_offset, end.directory_size, end.entries).second) continue;
            if (auto directory = ReadCentralDirectory(end, offset)) return directory;
        }
        return std::nullopt;
    }

private:
    static bool IsPlausible(const zip::EndRecord& end, std::size_t end_offset) {
        return end.disk == 0 && end.directory_disk == 0 && end.entries != 0 && end.directory_size < end_offset &&
               end.directory_offset < end_offset && end.directory_offset <= end_offset - end.directory_size;
    }

    bool DefersToZip64(const zip::EndRecord& end, std::size_t end_offset) const {
        using zip::Zip64Locator;
        const bool defers =
            end.disk == Zip64Locator::kDeferredCount || end.directory_disk == Zip64Locator::kDeferredCount ||
            end.entries_on_disk == Zip64Locator::kDeferredCount || end.entries == Zip64Locator::kDeferredCount ||
            end.directory_size == Zip64Locator::kDeferredSize || end.directory_offset == Zip64Locator::kDeferredSize;
        return defers && end_offset >= sizeof(Zip64Locator) &&
               image_.Read<U32>(end_offset - sizeof(Zip64Locator)) == Zip64Locator::kSignature;
    }

    std::optional<Directory> ReadCentralDirectory(const zip::EndRecord& end, std::size_t end_offset) {
        const std::size_t first = end.directory_offset;
        const std::size_t last = first + end.directory_size;
        Directory directory;
        std::size_t offset = first;
        while (directory.size() < end.entries) {
            const std::uint32_t signature = image_.Read<U32>(offset);
            if (signature == zip::kDigitalSignature) break;
            if (signature != zip::CentralRecord::kSignature || last - offset < sizeof(zip::CentralRecord)) return {};
            if (entries_left_ == 0) return {};
            --entries_left_;

            const auto entry = image_.Read<zip::CentralRecord>(offset);
            offset += sizeof entry + entry.info.name_length + entry.info.extra_length + entry.comment_length;
            const std::size_t local = entry.local_offset;
            if (offset > last || local >= end_offset || (local >= first && local <= last)) return {};
            if (image_.Read<U32>(local) != zip::LocalHeader::kSignature) return {};
            directory.push_back(entry);
        }
        // More entries than the count would be lost: the count has wrapped, or the record is not this directory's.
        if (last - offset >= sizeof(U32) && image_.Read<U32>(offset) == zip::CentralRecord::kSignature) return {};
        return directory;
    }

    ByteView image_;

    // False end records must not make the search quadratic. A directory that failed for one record fails for every
    // earlier one, and an image may ask for one entry to be read for each of its bytes: 46 times what it can hold.
    std::set<std::tuple<std::uint32_t, std::uint32_t, std::uint16_t>> walked_;
    std::size_t entries_left_ = 0;
};

// Fills a block front to back.
class ImageWriter {
public:
    explicit ImageWriter(std::span<std::uint8_t> image) : image_(image) {}

    std::uint32_t Offset() const { return static_cast<std::uint32_t>(offset_); }

    void Put(ByteView bytes) {
        Require(bytes.size() <= image_.size() - offset_);
        std::ranges::copy(bytes, image_.data() + offset_);
        offset_ += bytes.size();
    }

    // What is left to fill, and a step past what has been filled there.
    std::span<std::uint8_t> Room() const { return image_.subspan(offset_); }
    void Skip(std::size_t count) {
        Require(count <= image_.size() - offset_);
        offset_ += count;
    }

private:
    std::span<std::uint8_t> image_;
    std::size_t offset_ = 0;
};

std::uint64_t LocalSize(const Part& part, std::uint64_t packed_size) {
    return sizeof(zip::LocalHeader) + part.GetName().size() + packed_size;
}

void PatchLocalHeader(std::span<std::uint8_t> image, std::size_t offset, const zip::MemberInfo& info) {
    const zip::LocalHeader header{.info = info};
    std::ranges::copy(BytesOf(header), image.subspan(offset).begin());
}

}  // namespace

bool ZipPackage::Open(ByteView image) {
    const std::optional<Directory> directory = DirectoryFinder(image).Find();
    if (!directory) return false;
    std::set<std::uint32_t> headers_read;  // so that one long name is not compared again for each entry that shares it
    for (const zip::CentralRecord& entry : *directory) {
        if (!headers_read.insert(entry.local_offset).second) continue;
        // Of two members with one name, the first stays.
        if (auto part = Part::ReadHeaders(entry, image)) std::ignore = AddPart(std::move(*part));
    }
    return true;
}

const Part* ZipPackage::GetPart(std::string_view utf8_name) const {
    const auto found = members_.find(MemberName(utf8_name));
    return found != members_.end() ? &found->second : nullptr;
}

const Part* ZipPackage::GetPart(std::u16string_view name) const {
    return GetPart(ToUtf8(name));
}

bool ZipPackage::AddPart(Part part) {
    const std::string_view name = part.GetName();
    part.number_ = static_cast<std::uint32_t>(members_.size());
    return members_.try_emplace(name, std::move(part)).second;
}

bool ZipPackage::AddPart(std::string_view name, ByteView bytes) {
    if (compressor_) {
        compressor_->Restart(name);
    } else {
        compressor_.emplace(name);
    }
    compressor_->Write(bytes);
    return AddPart(compressor_->Finish());
}

bool ZipPackage::AddLastingPart(std::string_view name, ByteView bytes) {
    return AddPart(PartCompressor::PackLater(name, bytes));
}

// Its working memory is set up once, for the first member that needs it.
PartCompressor& ZipPackage::Compressor(std::string_view name) {
    if (!compressor_) compressor_.emplace(name);
    return *compressor_;
}

CGlobalMem ZipPackage::SaveToGlobal() {
    std::uint64_t size = ComputeSize();
    if (members_.empty() || !std::in_range<std::uint16_t>(members_.size())) return {};
    // The room that deflating asks for must not make an archive that would fit seem too large.
    if (!std::in_range<std::uint32_t>(size)) {
        PackLastingParts();
        size = ComputeSize();
        if (!std::in_range<std::uint32_t>(size)) return {};
    }
    CGlobalMem block = CGlobalMem::Alloc(size);
    const std::size_t written = Write(block.Lock());
    if (written != size) block.Shrink(written);
    return block;
}

// Counts a member that is still to be deflated at the most room that it may need.
std::uint64_t ZipPackage::ComputeSize() {
    std::uint64_t size = sizeof(zip::EndRecord);
    for (const auto& [name, part] : members_) {
        const std::uint64_t packed =
            part.IsPackedLater() ? Compressor(name).PackedBound(part.Size()) : part.PackedData().size();
        size += LocalSize(part, packed) + sizeof(zip::CentralRecord) + name.size();
    }
    return size;
}

void ZipPackage::PackLastingParts() {
    std::map<std::string_view, Part> packed;
    for (auto& [name, part] : members_) {
        Part kept = part.IsPackedLater() ? Compressor(name).Pack(part) : std::move(part);
        const std::string_view key = kept.GetName();
        packed.try_emplace(key, std::move(kept));
    }
    members_ = std::move(packed);
}

// Answers how much of the image it filled.
std::size_t ZipPackage::Write(std::span<std::uint8_t> image) {
    ImageWriter out(image);
    std::vector<zip::MemberInfo> infos;
    infos.reserve(members_.size());
    for (const auto& [name, part] : members_) {
        zip::MemberInfo& info = infos.emplace_back(part.Info());
        const std::uint32_t header_offset = out.Offset();
        out.Put(BytesOf(zip::LocalHeader{.info = info}));
        out.Put(BytesOfElements(name));
        if (part.IsPackedLater()) {
            info.compressed_size = Compressor(name).PackInto(part, out.Room());
            out.Skip(info.compressed_size);
            PatchLocalHeader(image, header_offset, info);
        } else {
            out.Put(part.PackedData());
        }
    }

    const std::uint32_t directory_offset = out.Offset();
    std::uint64_t local_offset = 0;
    auto info = infos.begin();
    for (const auto& [name, part] : members_) {
        out.Put(BytesOf(zip::CentralRecord{
            .info = *info,
            .external_attributes = part.Size() != 0 ? zip::CentralRecord::kArchiveAttribute : 0,
            .local_offset = static_cast<std::uint32_t>(local_offset),
        }));
        out.Put(BytesOfElements(name));
        local_offset += LocalSize(part, info->compressed_size);
        ++info;
    }

    const auto count = static_cast<std::uint16_t>(members_.size());
    out.Put(BytesOf(zip::EndRecord{
        .entries_on_disk = count,
        .entries = count,
        .directory_size = out.Offset() - directory_offset,
        .directory_offset = directory_offset,
    }));
    return out.Offset();
}

bool IsCompoundFile(ByteView bytes) {
    constexpr std::size_t kHeaderSize = 512;
    constexpr std::uint64_t kSignature = 0xE11AB1A1E011CFD0;
    return bytes.size() > kHeaderSize && bytes.Read<U64>() == kSignature;
}

}  // namespace qn
