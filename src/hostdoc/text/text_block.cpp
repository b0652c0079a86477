#include "hostdoc/text/text_block.h"

#include <algorithm>

#include "base/numeric.h"
#include "hostdoc/text/string_table.h"

namespace qn {
namespace {

using Header = HostBlockHeader;

template <class T>
U16 CountOf(const std::vector<T>& items) {
    return Narrow<std::uint16_t>(items.size());
}

std::uint16_t FlagsOf(const HostTextBlock& block) {
    const auto is_extended = [](const InlineObject& object) {
        return object.extension.name != 0 || object.extension.transparency != 0;
    };
    U16 flags = block.flags & (Header::kListFormats | Header::kRunExtensions | Header::kParagraphExtensions);
    flags |= Header::kCharFormatExtensions;
    if (!block.older_row_groups.empty()) flags |= Header::kOlderRowGroups;
    if (!block.positioned_objects.empty()) flags |= Header::kPositionedObjects;
    if (!block.section_ranges.empty()) flags |= Header::kSectionRanges;
    if (!block.strings.empty()) flags |= Header::kStrings;
    if (std::ranges::any_of(block.objects, is_extended)) flags |= Header::kObjectExtensions;
    if (!block.cell_formats.empty()) flags |= Header::kCellFormatExtensions;
    if (!block.row_groups.empty()) flags |= Header::kRowGroups;
    return flags;
}

// Hands the bytes of a block to `Sink`, in order. The block is laid out twice, to measure and then to store it, because
// its pictures make it too large to grow by doubling.
template <class Sink>
class BlockLayout {
public:
    explicit BlockLayout(Sink sink) : put_(sink) {}

    void Put(const HostTextBlock& block, const Header& header) {
        put_(BytesOf(HostBlockPrefix{Narrow<std::uint16_t>(block.Length())}));
        put_(BytesOfElements(block.text));
        put_(BytesOf(header));
        PutBaseArrays(block);
        PutOptionalSections(block, header.flags);
    }

private:
    void PutBaseArrays(const HostTextBlock& block) {
        PutBases(block.runs);
        PutBases(block.char_formats);
        PutBases(block.paragraphs);
        PutBases(block.para_formats);
        PutEach(block.objects);
        PutEach(block.base_row_groups);
        PutBases(block.cell_formats);
        PutEach(block.bag);
    }

    void PutOptionalSections(const HostTextBlock& block, std::uint16_t flags) {
        PutExtensions(block.char_formats);
        if (flags & Header::kListFormats) PutExtensions(block.para_formats);
        if (flags & Header::kRunExtensions) PutExtensions(block.runs);
        if (flags & Header::kParagraphExtensions) PutExtensions(block.paragraphs);
        PutCounted(block.older_row_groups);
        PutCounted(block.positioned_objects);
        PutCounted(block.section_ranges);
        PutCounted(block.strings);
        if (flags & Header::kObjectExtensions) {
            for (const InlineObject& object : block.objects) put_(BytesOf(object.extension));
        }
        PutExtensions(block.cell_formats);
        PutCounted(block.row_groups);
    }

    template <class T>
    void PutBases(const std::vector<T>& records) {
        for (const T& record : records) put_(BytesOf(record).Sub(0, T::kBaseSize));
    }

    template <class T>
    void PutExtensions(const std::vector<T>& records) {
        for (const T& record : records) put_(BytesOf(record).From(T::kBaseSize));
    }

    template <class T>
    void PutEach(const std::vector<T>& items) {
        for (const T& item : items) PutItem(item);
    }

    template <class T>
    void PutCounted(const std::vector<T>& items) {
        if (items.empty()) return;
        put_(BytesOf(CountOf(items)));
        PutEach(items);
    }

    template <class ObjectHeader>
    void PutObject(ObjectHeader header, ByteView payload) {
        header.payload_size = Narrow<std::uint32_t>(payload.size(), ResultCode::outOfMemory);
        put_(BytesOf(header));
        put_(payload);
    }

    void PutItem(const InlineObject& object) { PutObject(object.header, object.payload); }
    void PutItem(const PositionedObject& object) { PutObject(object.header, object.payload); }
    void PutItem(const SectionRange& range) { put_(BytesOf(range)); }

    void PutItem(const BlockRowGroup& group) {
        put_(BytesOf(HostRowGroup{group.rows, group.cells_per_row}));
        put_(BytesOfElements(group.cells));
    }

    void PutItem(const BagItem& item) {
        const ByteView data = BytesOfElements(item.data);
        put_(BytesOf(PropertyBagEntry{.id = Narrow<std::uint16_t>(item.id),
                                      .kind = item.kind,
                                      .parameter = item.parameter,
                                      .data_size = Narrow<std::uint32_t>(data.size(), ResultCode::outOfMemory)}));
        put_(data);
    }

    void PutItem(const std::u16string& text) {
        put_(BytesOfElements(UpToTerminator(text)));
        put_(BytesOf(u'\0'));
    }

    Sink put_;
};

HostTabRow DefaultTabRow() {
    HostTabRow row;
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i].position = Narrow<std::uint16_t>((i + 1) * kHostDefaultTabInterval);
    return row;
}

HostTextBlock MakeEmptyTextBlock() {
    constexpr std::int16_t kTenPoints = -200;

    FontRec font{.height = kTenPoints,
                 .weight = FontRec::kRegular,
                 .quality = FontRec::kProofQuality,
                 .pitch_and_family = FontRec::kRoman | FontRec::kVariablePitch};
    font.SetAnsiFace("Arial");
    font.SetFace(u"Arial");
    return {.text = {kStoryEnd},
            .runs = {{{.format = 1, .first = 1}}},
            .char_formats = {font},
            .paragraphs = {{{.format = 1, .first = 1, .end = 1}}},
            .para_formats = {{.line_spacing = HostParaFormat::kSingleLineSpacing, .tabs = DefaultTabRow()}},
            .flags = Header::kCharFormatExtensions};
}

}  // namespace

std::u16string_view HostTextBlock::StringAt(std::uint32_t index) const {
    return qn::StringAt(strings, index);
}

const BlockRowGroup* HostTextBlock::GroupAtStart() const {
    const auto at_start = [](const BlockRowGroup& group) {
        return !group.cells.empty() && group.cells.front().first == 1;
    };
    for (const auto* groups : {&base_row_groups, &older_row_groups, &row_groups}) {
        if (const auto group = std::ranges::find_if(*groups, at_start); group != groups->end()) return &*group;
    }
    return nullptr;
}

BlockSerializer::BlockSerializer(const HostTextBlock& block) : block_(block) {
    Require(block.text.size() <= kMaxBlockCharacters + 1);
    header_ = {.runs = CountOf(block.runs),
               .char_formats = CountOf(block.char_formats),
               .paragraphs = CountOf(block.paragraphs),
               .para_formats = CountOf(block.para_formats),
               .objects = CountOf(block.objects),
               .base_row_groups = CountOf(block.base_row_groups),
               .cell_formats = CountOf(block.cell_formats),
               .bag_entries = CountOf(block.bag),
               .flags = FlagsOf(block)};

    std::uint64_t size = 0;
    BlockLayout([&](ByteView bytes) { size += bytes.size(); }).Put(block, header_);
    const std::size_t uncounted = sizeof(HostBlockPrefix) + BytesOfElements(block.text).size() + sizeof header_.size;
    header_.size = Narrow<std::uint32_t>(size - uncounted, ResultCode::outOfMemory);
    size_ = Narrow<std::size_t>(size);
}

void BlockSerializer::AppendTo(Bytes& out) const {
    BlockLayout([&](ByteView bytes) { AppendBytes(out, bytes); }).Put(block_, header_);
}

Bytes SerializeBlock(const HostTextBlock& block) {
    const BlockSerializer serializer(block);
    Bytes out;
    out.reserve(serializer.Size());
    serializer.AppendTo(out);
    return out;
}

const HostTextBlock& EmptyTextBlock() {
    static const HostTextBlock block = MakeEmptyTextBlock();
    return block;
}

}  // namespace qn
