#include "hostdoc/text/text_block_reader.h"

#include <algorithm>
#include <cstring>

#include "hostdoc/text/string_table.h"
#include "platform/code_page.h"

namespace qn {
namespace {

using Header = HostBlockHeader;

template <Record T>
void ReadPart(ByteReader& in, T& record, std::size_t offset, std::size_t size) {
    std::memcpy(reinterpret_cast<std::uint8_t*>(&record) + offset, in.Take(size).data(), size);
}

template <Record T>
std::vector<T> ReadBases(ByteReader& in, std::size_t count, const T& blank = {}) {
    ByteReader bases(in.Take(count * T::kBaseSize));
    std::vector<T> records(count, blank);
    for (T& record : records) ReadPart(bases, record, 0, T::kBaseSize);
    return records;
}

template <Record T>
void ReadExtensions(ByteReader& in, std::vector<T>& records) {
    for (T& record : records) ReadPart(in, record, T::kBaseSize, sizeof(T) - T::kBaseSize);
}

template <class Object>
std::vector<Object> ReadObjects(ByteReader& in, std::size_t count) {
    std::vector<Object> objects;
    while (objects.size() < count) {
        Object& object = objects.emplace_back();
        object.header = in.Read<decltype(object.header)>();
        object.payload = in.Take(object.header.payload_size);
    }
    return objects;
}

std::vector<BlockRowGroup> ReadRowGroups(ByteReader& in, std::size_t count) {
    std::vector<BlockRowGroup> groups;
    while (groups.size() < count) {
        const auto head = in.Read<HostRowGroup>();
        const std::uint64_t cells = std::uint64_t{head.rows} * head.cells_per_row;
        groups.push_back({head.rows, head.cells_per_row, in.ReadArray<HostCellRecord>(cells)});
    }
    return groups;
}

// Empty when the items are not kept, but their bytes are taken all the same.
std::vector<BagItem> ReadBag(ByteReader& in, std::size_t count, bool keeps_items) {
    std::vector<BagItem> items;
    for (std::size_t index = 0; index < count; ++index) {
        const auto entry = in.Read<PropertyBagEntry>();
        const ByteView data = in.Take(entry.data_size);
        if (keeps_items) items.push_back({entry.id, entry.kind, entry.parameter, WideText(data)});
    }
    return items;
}

template <class Object>
void SkipObjects(ByteReader& in, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) in.Take(in.Read<decltype(Object::header)>().payload_size);
}

void SkipRowGroups(ByteReader& in, std::size_t count) {
    for (std::size_t index = 0; index < count; ++index) {
        const auto head = in.Read<HostRowGroup>();
        in.Take(std::uint64_t{head.rows} * head.cells_per_row * sizeof(HostCellRecord));
    }
}

void ReadBaseArrays(ByteReader& in, const Header& header, HostTextBlock& block, bool keeps_bag) {
    constexpr HostCellFormat kUnextendedCell{
        .border_colors = {kHostAutoColor, kHostAutoColor, kHostAutoColor, kHostAutoColor}};

    block.runs = ReadBases<BlockRun>(in, header.runs);
    block.char_formats = ReadBases<FontRec>(in, header.char_formats);
    block.paragraphs = ReadBases<BlockParagraph>(in, header.paragraphs);
    block.para_formats = ReadBases<HostParaFormat>(in, header.para_formats);
    block.objects = ReadObjects<InlineObject>(in, header.objects);
    block.base_row_groups = ReadRowGroups(in, header.base_row_groups);
    block.cell_formats = ReadBases(in, header.cell_formats, kUnextendedCell);
    block.bag = ReadBag(in, header.bag_entries, keeps_bag);
}

// Answers the code page of 8-bit text.
platform::CodePage ReadOptionalSections(ByteReader& in, HostTextBlock& block) {
    const auto count_of = [&](std::uint16_t flag) { return block.Has(flag) ? in.Read<std::uint16_t>() : 0; };

    if (block.Has(Header::kCharFormatExtensions)) ReadExtensions(in, block.char_formats);
    const platform::CodePage page = block.Has(Header::kCodePage) ? in.Read<HostCodePageRecord>().code_page.Get() : 0;
    if (block.Has(Header::kListFormats)) ReadExtensions(in, block.para_formats);
    if (block.Has(Header::kRunExtensions)) ReadExtensions(in, block.runs);
    if (block.Has(Header::kParagraphExtensions)) ReadExtensions(in, block.paragraphs);
    block.older_row_groups = ReadRowGroups(in, count_of(Header::kOlderRowGroups));
    block.positioned_objects = ReadObjects<PositionedObject>(in, count_of(Header::kPositionedObjects));
    block.section_ranges = in.ReadArray<SectionRange>(count_of(Header::kSectionRanges));
    block.strings = ReadStrings(in, count_of(Header::kStrings));
    if (block.Has(Header::kObjectExtensions)) {
        for (InlineObject& object : block.objects) object.extension = in.Read<HostObjectExtension>();
    }
    if (block.Has(Header::kCellFormatExtensions)) ReadExtensions(in, block.cell_formats);
    block.row_groups = ReadRowGroups(in, count_of(Header::kRowGroups));
    return page;
}

// Positions count UTF-16 units, of which a multi-byte page gives fewer than it has bytes.
std::u16string ConvertText(ByteView bytes, platform::CodePage page, const HostParagraph& last_paragraph) {
    constexpr platform::CodePage kWestern = 1252;
    if (page == 0 || !platform::IsValidCodePage(page)) page = platform::AnsiCodePage();
    std::u16string text = platform::CodePageToWide(bytes.Chars(), page);
    Require(page == kWestern || text.size() + 1 == last_paragraph.end);
    return text + kStoryEnd;
}

void LocateObjects(HostTextBlock& block) {
    std::size_t position = 0;
    for (InlineObject& object : block.objects) {
        const std::size_t index = block.text.find(kObjectAnchor, position);
        if (index == std::u16string::npos) return;
        position = index + 1;
        object.position = static_cast<std::uint32_t>(position);
    }
}

void CheckRuns(const HostTextBlock& block) {
    std::size_t next = 1;
    for (const HostRun& run : block.runs) {
        Require(run.format >= 1 && run.format <= block.char_formats.size());
        Require(run.first >= next && run.first <= block.text.size());
        next = run.first + run.length;
        Require(next - 1 <= block.text.size());
    }
}

void CheckParagraphs(const HostTextBlock& block) {
    std::uint16_t previous_end = 0;
    for (const HostParagraph& paragraph : block.paragraphs) {
        Require(paragraph.format >= 1 && paragraph.format <= block.para_formats.size());
        Require(paragraph.first > previous_end && paragraph.first <= paragraph.end &&
                paragraph.end <= block.text.size());
        previous_end = paragraph.end;
    }
}

void CheckCells(const HostTextBlock& block, const std::vector<BlockRowGroup>& groups) {
    for (const BlockRowGroup& group : groups) {
        for (const HostCellRecord& cell : group.cells) {
            Require(cell.format <= block.cell_formats.size());
            Require(cell.first <= block.text.size() && cell.last <= block.text.size());
        }
    }
}

void CheckIndexesAndPositions(const HostTextBlock& block) {
    CheckRuns(block);
    CheckParagraphs(block);
    CheckCells(block, block.base_row_groups);
    CheckCells(block, block.older_row_groups);
    CheckCells(block, block.row_groups);
    for (const PositionedObject& object : block.positioned_objects) Require(object.header.anchor <= block.text.size());
    for (const SectionRange& range : block.section_ranges) {
        Require(range.first <= block.text.size() && range.last <= block.text.size());
    }
}

}  // namespace

HostTextBlock TextBlockReader::Parse() {
    return Read(true);
}

HostTextBlock TextBlockReader::ParseWithoutBag() {
    return Read(false);
}

TextBlockReader::Fields TextBlockReader::ParseFields(std::optional<HostFieldKind> kind) {
    const auto prefix = in_.Read<HostBlockPrefix>();
    const std::size_t width = prefix.width == HostBlockPrefix::kUtf16 ? sizeof(char16_t) : 1;
    in_.Take((prefix.characters + 1u) * width);
    const auto header = in_.Rest().Read<Header>();
    ByteReader records(in_.Take(std::uint64_t{sizeof header.size} + header.size).From(sizeof header));
    Fields fields;
    if (header.runs != 0) {
        const ByteView runs = records.Rest();
        fields.first_run = runs.Read<HostRun>().bag_id;
        fields.last_run = runs.Read<HostRun>((header.runs - 1u) * BlockRun::kBaseSize).bag_id;
    }
    records.Take(std::uint64_t{header.runs} * BlockRun::kBaseSize +
                 std::uint64_t{header.char_formats} * FontRec::kBaseSize +
                 std::uint64_t{header.paragraphs} * BlockParagraph::kBaseSize +
                 std::uint64_t{header.para_formats} * HostParaFormat::kBaseSize);
    SkipObjects<InlineObject>(records, header.objects);
    SkipRowGroups(records, header.base_row_groups);
    records.Take(std::uint64_t{header.cell_formats} * HostCellFormat::kBaseSize);
    for (std::size_t index = 0; index < header.bag_entries; ++index) {
        const auto entry = records.Read<PropertyBagEntry>();
        const ByteView data = records.Take(entry.data_size);
        if (!kind || entry.kind == *kind)
            fields.items.push_back({entry.id, entry.kind, entry.parameter, WideText(data)});
    }
    return fields;
}

HostTextBlock TextBlockReader::Read(bool keeps_bag) {
    const auto prefix = in_.Read<HostBlockPrefix>();
    const bool is_utf16 = prefix.width == HostBlockPrefix::kUtf16;
    const std::size_t width = is_utf16 ? sizeof(char16_t) : 1;
    const ByteView text = in_.Take((prefix.characters + 1u) * width);  // with the terminator

    const auto header = in_.Rest().Read<Header>();
    Require(header.runs != 0 && header.char_formats != 0 && header.paragraphs != 0 && header.para_formats != 0,
            ResultCode::badInput);
    ByteReader records(in_.Take(std::uint64_t{sizeof header.size} + header.size).From(sizeof header));

    HostTextBlock block{.flags = header.flags};
    ReadBaseArrays(records, header, block, keeps_bag);
    const platform::CodePage page = ReadOptionalSections(records, block);
    block.text = is_utf16 ? WideText(text) : ConvertText(text.Sub(0, prefix.characters), page, block.paragraphs.back());
    block.text.back() = kStoryEnd;
    std::ranges::for_each(block.char_formats, CompleteFaces);
    LocateObjects(block);
    CheckIndexesAndPositions(block);
    return block;
}

void CompleteFaces(FontRec& font) {
    const std::string ansi_face(font.AnsiFace());
    const std::u16string face = font.Face();
    font.SetAnsiFace(ansi_face);
    font.SetFace(face.empty() ? platform::CodePageToWide(ansi_face, platform::AnsiCodePage()) : face);
}

}  // namespace qn
