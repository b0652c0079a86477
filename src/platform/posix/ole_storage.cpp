/*
 * Reads and writes the cached pictures of an OLE object inside its compound file. Inspection
 * collects the program id and the presentation streams of the root storage, then tries the
 * presentations in name order until one yields a metafile. A bitmap serves only as a substitute
 * when none does. Caching replaces or adds the first presentation and serialises the whole
 * compound file again.
 */
#include "platform/ole_storage.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/compound_file.h"
#include "platform/ole_streams.h"

// The streams that OLE itself keeps in an object's root storage (MS-OLEDS).

namespace qn::platform {
namespace {

constexpr std::u16string_view kPresentationPrefix = u"\002OlePres";
constexpr std::u16string_view kFirstPresentation = u"\002OlePres000";

// Follows the clipboard format and the target device. The data follows it.
struct PresentationHead {
    static constexpr std::uint32_t kContent = 1;
    static constexpr std::uint32_t kForceBuiltIn = 16;

    U32 aspect = kContent;
    I32 index = -1;
    U32 advise_flags = kForceBuiltIn;
    U32 reserved;
    I32 width;
    I32 height;
    U32 size;
};
static_assert(sizeof(PresentationHead) == 28);

struct MetafileTrailer {
    std::array<std::uint8_t, 18> reserved{};
    std::array<char, 4> contents_signature{'N', 'A', 'N', 'I'};
    U32 further_formats;
};
static_assert(sizeof(MetafileTrailer) == 26);

// Tests only the start of the name, ignoring case, so longer names match too. A name shorter than
// the prefix does not match. Parent 0 is the root storage.
bool IsRootStream(const CompoundEntry& entry, std::u16string_view prefix) {
    return entry.is_stream && entry.parent == 0 &&
           std::ranges::equal(std::u16string_view(entry.name).substr(0, prefix.size()), prefix, {}, UpperCaseOf,
                              UpperCaseOf);
}

void ReadPresentation(ByteSpan stream, OleObjectInfo& object) {
    const auto format = TakeClipboardFormat(stream);
    const auto device_size = Take<std::uint32_t>(stream);  // counts itself
    // The size includes its own 4 bytes, so anything smaller is malformed and would make the
    // subtraction below wrap around. Exactly 4 means that no device data follows.
    if (!format || !device_size || *device_size < sizeof *device_size) return;
    if (!TakeBytes(stream, *device_size - sizeof *device_size)) return;
    const auto head = Take<PresentationHead>(stream);
    if (!head || head->aspect != PresentationHead::kContent) return;
    // Takes just the stated number of bytes, so a trailer after the picture is ignored.
    const std::optional<ByteSpan> data = TakeBytes(stream, head->size);
    if (!data) return;
    // Data that LoadMetafile rejects leaves the metafile empty, and InspectOleObject goes on to
    // the next presentation.
    if (format == ClipboardFormat::metafilePicture) object.metafile = LoadMetafile(*data).value_or(Metafile());
    // The first bitmap found is kept, while the search for a metafile continues.
    if (format == ClipboardFormat::bitmap && object.bitmap.empty()) object.bitmap.assign(data->begin(), data->end());
}

ByteVector WritePresentation(const Metafile& metafile, std::int32_t width, std::int32_t height) {
    // The size field counts only itself, which ReadPresentation takes as no device data.
    constexpr std::uint32_t kNoTargetDevice = sizeof(std::uint32_t);
    ByteVector stream;
    Put(stream, kWindowsFormatMarker);
    Put(stream, ClipboardFormat::metafilePicture);
    Put(stream, kNoTargetDevice);
    Put(stream,
        PresentationHead{.width = width, .height = height, .size = static_cast<std::uint32_t>(metafile.size())});
    PutBytes(stream, metafile);
    Put(stream, MetafileTrailer());
    return stream;
}

}  // namespace

std::optional<ByteVector> CachePresentation(ByteSpan compound_file, const Metafile& metafile, std::int32_t width,
                                            std::int32_t height) {
    std::optional<CompoundFile> file = ReadCompoundFile(compound_file);
    if (!file) return std::nullopt;
    auto stream = std::ranges::find_if(*file, [](const CompoundEntry& entry) {
        // With equal lengths, the prefix test becomes a comparison of the whole name.
        return entry.name.size() == kFirstPresentation.size() && IsRootStream(entry, kFirstPresentation);
    });
    // The result of insert points to the new entry, so the next line fills either the found stream
    // or the added one. Members other than the name keep the defaults of CompoundEntry.
    if (stream == file->end()) stream = file->insert(stream, {.name = std::u16string(kFirstPresentation)});
    // Other presentations stay in the file. InspectOleObject still prefers this one, because 000
    // sorts before 001.
    stream->data = WritePresentation(metafile, width, height);
    return WriteCompoundFile(*file);
}

std::optional<OleObjectInfo> InspectOleObject(ByteSpan compound_file) {
    const std::optional<CompoundFile> file = ReadCompoundFile(compound_file);
    if (!file) return std::nullopt;

    OleObjectInfo object;
    // The pointers refer to entries of `file`, which is const and outlives them.
    std::vector<const CompoundEntry*> presentations;
    for (const CompoundEntry& entry : *file) {
        if (IsRootStream(entry, kClassStream)) object.prog_id = ReadProgId(entry.data);
        if (IsRootStream(entry, kPresentationPrefix)) presentations.push_back(&entry);
    }
    std::ranges::sort(presentations, {}, &CompoundEntry::name);
    for (const CompoundEntry* presentation : presentations) {
        if (object.metafile.empty()) ReadPresentation(presentation->data, object);
    }
    // The bitmap may come from a presentation that was read before the metafile turned up. It is
    // dropped so that the result holds one kind of picture at most.
    if (!object.metafile.empty()) object.bitmap.clear();
    return object;
}

}  // namespace qn::platform
