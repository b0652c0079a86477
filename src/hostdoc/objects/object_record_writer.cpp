#include "hostdoc/objects/object_record_writer.h"

#include <string>
#include <utility>

#include "base/numeric.h"
#include "base/units.h"
#include "base/zip/zip_package.h"
#include "hostdoc/objects/ole_preview.h"
#include "hostdoc/text/string_table.h"
#include "platform/code_page.h"

namespace qn {
namespace {

std::uint32_t SizeField(std::uint64_t size) {
    return Narrow<std::uint32_t>(size, ResultCode::outOfMemory);
}

std::array<char, 4> TypeLetters(ImageFormat format) {
    switch (format) {
    case ImageFormat::gif: return {"gif"};
    case ImageFormat::jpeg: return {"jpg"};
    case ImageFormat::pict: return {"pct"};
    case ImageFormat::png: return {"png"};
    case ImageFormat::tiff: return {"tif"};
    case ImageFormat::bmp: return {"bmp"};
    case ImageFormat::emf: return {"emf"};
    case ImageFormat::wmf: return {"wmf"};
    case ImageFormat::unknown: break;
    }
    return {};
}

// Packages often declare the wrong content type for these two.
ImageFormat SniffFormat(ByteView image, ImageFormat declared) {
    constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
    if (image.size() > kPngSignature.size() && image.Chars().starts_with(kPngSignature)) return ImageFormat::png;
    return image.Chars().starts_with("BM") ? ImageFormat::bmp : declared;
}

// Before the image: its record, then two bytes that the host leaves empty, then for a bare metafile a placeable header.
constexpr std::size_t kImageLead = 2;

// Completes a payload whose image already stands after room for its record and lead at `record_at`.
void PutImageHead(Bytes& out, std::size_t record_at, const PictureRecord& picture) {
    const std::size_t image_at = record_at + sizeof(HostPictureRecord) + kImageLead;
    const ByteView image = ByteView(out).From(image_at);
    const ImageFormat format = SniffFormat(image, picture.format);
    if (format == ImageFormat::wmf && !HasPlaceableHeader(image)) {
        Bytes header;
        AppendPlaceableHeader(header, picture.width, picture.height);
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(image_at), header.begin(), header.end());
    }
    HostPictureRecord record;
    record.length = SizeField(out.size() - record_at);
    record.scale = kUnscaled;
    record.type = TypeLetters(format);
    PatchRecord(out, record_at, record);
}

void AppendImagePayload(Bytes& out, const PictureRecord& picture, ByteView image) {
    const std::size_t record_at = out.size();
    out.resize(record_at + sizeof(HostPictureRecord) + kImageLead);
    AppendBytes(out, image);
    PutImageHead(out, record_at, picture);
}

std::string NarrowText(std::u16string_view text) {
    return platform::WideToCodePage(text, platform::AnsiCodePage());
}

// The host counts the 8-bit form of a link in a signed 16-bit field. A picture whose link is longer is shown as one
// without data.
bool HostCanHoldText(std::u16string_view text) {
    return IfFits<std::int16_t>(NarrowText(text).size()).has_value();
}

PictureRecord WithoutLink(const PictureRecord& picture) {
    PictureRecord shown = picture;
    shown.text.clear();
    shown.SetUnknownFormatText();
    return shown;
}

// An object whose compound file cannot be kept is shown by its preview, or by a box where it has none.
PictureRecord WithoutObject(const PictureRecord& picture) {
    PictureRecord shown = picture;
    shown.ole_part.clear();
    shown.SetUnknownFormatText();
    return shown;
}

void AppendTextPayload(Bytes& out, std::u16string_view text) {
    const std::string narrow = NarrowText(text);
    Bytes body(narrow.begin(), narrow.end());
    AppendRecord(body, WideTextHead{.size = SizeField((text.size() + 1) * sizeof(char16_t))});
    WriteString(body, text);
    AppendRecord(body, Reserved<12>{});

    HostPictureRecord record;
    record.length = SizeField(sizeof record + body.size());
    record.scale = kUnscaled;
    record.link_length = Narrow<std::int16_t>(narrow.size());
    AppendRecord(out, record);
    AppendBytes(out, body);
}

}  // namespace

HostObjectHeader MakeInlineHeader(const HostObject& object, std::int64_t width, std::int64_t height) {
    HostObjectHeader header;
    header.kind = object.kind;
    header.flags = object.flags;
    header.scale_x = header.scale_y = kUnscaled;
    header.width = Saturate<std::uint16_t>(width);
    header.height = Saturate<std::uint16_t>(height);
    header.payload_size = SizeField(object.payload.size());
    return header;
}

HostObject ObjectRecordWriter::WriteObject(const PictureRecord& picture) {
    if (!picture.text.empty() && !HostCanHoldText(picture.text)) return WriteObject(WithoutLink(picture));
    HostObject object;
    if (std::optional<Bytes> ole = WriteOlePayload(picture)) {
        object = {HostObjectKind::ole, HostObjectFlags::kHidden, std::move(*ole)};
    } else if (!picture.ole_part.empty()) {
        return WriteObject(WithoutObject(picture));
    } else {
        if (picture.no_move) object.flags |= HostObjectFlags::kNoMove;
        if (picture.no_resize) object.flags |= HostObjectFlags::kNoResize;
        if (picture.control) {
            object.kind = picture.control->kind == ControlKind::chart ? HostObjectKind::chart : HostObjectKind::barcode;
            AppendControlData(object.payload, *picture.control);
        }
        if (!picture.text.empty()) {
            AppendTextPayload(object.payload, picture.text);
        } else {
            AppendImage(object.payload, picture);
        }
    }
    CountPayload(object.payload.size());
    return object;
}

std::vector<HostObject> ObjectRecordWriter::WriteObjectRecords(std::span<const PictureRecord> pictures) {
    std::vector<HostObject> objects;
    for (const PictureRecord& picture : pictures) objects.push_back(WriteObject(picture));
    return objects;
}

HostObjectExtension ObjectRecordWriter::WriteObjectName(const PictureRecord& picture,
                                                        StringTable& block_strings) const {
    return {.name = Narrow<std::uint16_t>(block_strings.Intern(names_.At(picture.name_index)))};
}

void ObjectRecordWriter::CountPayload(std::uint64_t size) {
    payload_bytes_ = SizeField(payload_bytes_ + size);
}

std::optional<Bytes> ObjectRecordWriter::WriteOlePayload(const PictureRecord& picture) {
    const auto inflate = [this](std::u16string_view name) {
        const Part* part = FindPart(name);
        return part ? part->GetDataArray().value_or(Bytes()) : Bytes();
    };
    const Bytes compound_file = inflate(picture.ole_part);
    if (compound_file.empty()) return std::nullopt;
    const Bytes image = inflate(picture.image_part);
    const auto storage = BuildOleStorage(compound_file, {picture.format, image, picture.width, picture.height});
    if (!storage) return std::nullopt;

    HostOlePrefix prefix;
    prefix.size = SizeField(sizeof prefix + storage->size());
    prefix.object_number = ++ole_objects_;
    prefix.storage_size = SizeField(storage->size());
    Bytes payload;
    AppendRecord(payload, prefix);
    AppendBytes(payload, *storage);
    AppendRecord(payload, HostOleTrailer{.width_pixels = MulDiv(picture.width, dpi_.x, kTwipsPerInch),
                                         .height_pixels = MulDiv(picture.height, dpi_.y, kTwipsPerInch)});
    return payload;
}

void ObjectRecordWriter::AppendImage(Bytes& out, const PictureRecord& picture) {
    const Part* part = FindPart(picture.image_part);
    if (!picture.placeholder.empty() || part == nullptr) {
        AppendImagePayload(out, picture, picture.placeholder);
    } else if (!used_parts_.try_emplace(part).second) {
        AppendImagePayload(out, picture, ReadPart(picture.image_part));
    } else {
        // A part used once is unpacked straight into the payload, which is then its only copy.
        const std::size_t record_at = out.size();
        out.resize(record_at + sizeof(HostPictureRecord) + kImageLead);
        Require(part->AppendDataTo(out), ResultCode::unreadable);
        PutImageHead(out, record_at, picture);
    }
}

void ObjectRecordWriter::AppendControlData(Bytes& out, const ControlData& control) {
    const ByteView data = ReadPart(control.part);
    AppendRecord(out, NetControlRecord{.data_size = SizeField(data.size())});
    AppendBytes(out, data);
}

const Part* ObjectRecordWriter::FindPart(std::u16string_view name) const {
    return name.empty() ? nullptr : package_.GetPart(name);
}

// Empty when there is no such part. The bytes are valid until the next call.
ByteView ObjectRecordWriter::ReadPart(std::u16string_view name) {
    const Part* part = FindPart(name);
    if (part == nullptr) return {};
    const auto [kept, first_use] = used_parts_.try_emplace(part);
    Bytes& bytes = first_use ? last_part_ : kept->second;
    if (first_use || bytes.empty()) {
        std::optional<Bytes> inflated = part->GetDataArray();
        Require(inflated.has_value(), ResultCode::unreadable);
        bytes = std::move(*inflated);
    }
    return bytes;
}

}  // namespace qn
