/*
 * Takes a host document apart in stored order: header, main story blocks, older objects, an end
 * mark, document information and sections. One ByteReader is passed along, and each helper leaves
 * it behind what it has read, so the order of the calls is the file layout. Inconsistent document
 * information is dropped while reading goes on, and sections may end early; other overruns fail
 * the whole read. Older objects and stored blocks are views, so the input bytes must outlive the
 * result.
 */
#include "hostdoc/document_reader.h"

#include <algorithm>

#include "hostdoc/text/string_table.h"
#include "hostdoc/text/text_block_reader.h"

namespace qn {
namespace {

using Section = HostSectionHeader;

std::vector<OlderObject> ReadOlderObjects(ByteReader& in, std::size_t count) {
    std::vector<OlderObject> objects;
    while (objects.size() < count) {
        const auto head = in.Read<HostOlderObjectHead>();
        objects.push_back({head, in.Take(head.body_size)});
    }
    return objects;
}

// The block is taken by value so that its parts can be moved out. It must have at least one run;
// without a row group at its start the outline has none.
HostTextBlock OutlineOf(HostTextBlock block) {
    const BlockRowGroup* at_start = block.GroupAtStart();
    return {.runs = {block.runs.front()},
            .objects = std::move(block.objects),
            .positioned_objects = std::move(block.positioned_objects),
            .section_ranges = std::move(block.section_ranges),
            .strings = std::move(block.strings),
            .row_groups = at_start ? std::vector{*at_start} : std::vector<BlockRowGroup>{}};
}

HostTextBlock ReadBlock(ByteReader& in, BlockDetail detail = BlockDetail::whole) {
    TextBlockReader reader(in.Rest());
    // Nothing in front of a block tells its length here: the parser finds the end, and what it
    // leaves over is where the next read starts. That holds for outlines too.
    HostTextBlock block = detail == BlockDetail::whole ? reader.Parse() : OutlineOf(reader.ParseWithoutBag());
    in = ByteReader(reader.Rest());
    return block;
}

// Document information

bool IsValidDocInfo(ByteView content) {
    if (content.size() < sizeof(HostDocInfoHead)) return false;
    const auto head = content.Read<HostDocInfoHead>();
    // Added in 64 bits so that large stored lengths cannot wrap round and pass the check.
    std::uint64_t offset = std::uint64_t{head.length} + head.title_bytes + head.location_bytes;
    if (head.length < sizeof head || !content.Has(offset, head.string_bytes)) return false;

    // The strings take up the end of the content and no style may reach into them: with 1000 bytes
    // of content and 200 of strings, the styles must end by 800. The check above keeps this
    // subtraction from going below zero.
    const ByteView before_strings = content.Sub(0, content.size() - head.string_bytes);
    for (std::size_t i = 0; i < head.styles; ++i) {
        if (!before_strings.Has(offset, sizeof(std::uint32_t))) return false;
        const auto size = before_strings.Read<std::uint32_t>(offset);
        // A style's size counts its own size word, so anything smaller than that word is invalid.
        if (size < sizeof size || !before_strings.Has(offset, size)) return false;
        offset += size;
    }
    return true;
}

// A string whose terminator is not inside its field is unusable.
std::u16string ReadTerminatedField(ByteView field) {
    std::u16string text = WideText(field);
    const std::size_t length = text.find(u'\0');
    text.resize(length == std::u16string::npos ? 0 : length);
    return text;
}

HostStyle ReadStyle(ByteReader& in) {
    // The size is peeked at, not consumed, because it is also the first field of the record read
    // next.
    ByteReader stored(in.Take(in.Rest().Read<std::uint32_t>()));
    HostStyle style{stored.Read<HostStyleRecord>()};
    style.name = UpToTerminator(WideText(stored.Take(style.record.name_bytes)));
    CompleteFaces(style.record.font);
    return style;
}

DocInfoView ReadDocInfo(ByteView content) {
    DocInfoView info{content.Read<HostDocInfoHead>()};
    // Starts at the stored head length, not at sizeof, so that whatever a longer head adds is
    // skipped.
    ByteReader in(content.From(info.head.length));
    info.title = ReadTerminatedField(in.Take(info.head.title_bytes));
    info.location = ReadTerminatedField(in.Take(info.head.location_bytes));
    while (info.styles.size() < info.head.styles) info.styles.push_back(ReadStyle(in));
    ByteReader string_list(in.Take(info.head.string_bytes));
    info.strings = ReadStrings(string_list, info.head.strings);
    return info;
}

// Sections

// Reads one section from exactly its bytes.
class SectionReader {
public:
    explicit SectionReader(ByteView bytes) : in_(bytes) {}

    // Moves the section out, so a reader serves for one call. The objects of the leading stories
    // follow after all of those stories, not after each one.
    SectionView Read() && {
        ReadHeader();
        for (const HeaderFooterKind kind : kLeadingStories) {
            if (Has(Section::kStory[kind])) ReadStory(kind);
        }
        for (const HeaderFooterKind kind : kLeadingStories) ReadObjectsOf(kind);
        if (ReadColumns() && ReadBorders()) ReadEvenPageStories();
        return std::move(section_);
    }

private:
    bool Has(std::uint16_t part) const { return (section_.header.parts & part) != 0; }

    void ReadHeader() {
        // The header's length stands right behind the section's size and counts from the start of
        // the section, so it is peeked at before the header is taken.
        const ByteView stored = in_.Take(in_.Rest().Read<std::uint32_t>(sizeof section_.header.size));
        // A shorter header leaves the remaining fields at the defaults from SectionView; the
        // excess of a longer one is ignored.
        std::copy_n(stored.begin(), std::min(stored.size(), sizeof(Section)),
                    reinterpret_cast<std::uint8_t*>(&section_.header));
        for (std::size_t i = 0; i < kLeadingStories.size(); ++i) {
            section_.stories[kLeadingStories[i]].reused_section = section_.header.reused_sections[i];
        }
    }

    void ReadStory(HeaderFooterKind kind) {
        section_.stories[kind].block = std::make_shared<const HostTextBlock>(ReadBlock(in_));
    }

    void ReadObjectsOf(HeaderFooterKind kind) {
        if (!Has(Section::kOlderObjects[kind])) return;
        section_.stories[kind].older_objects = ReadOlderObjects(in_, in_.Read<std::uint16_t>());
    }

    // This and ReadBorders answer false when the section ends early, as those of older hosts do.
    bool ReadColumns() {
        if (in_.Rest().size() < sizeof(HostColumnBlock)) {
            section_.header.flags |= Section::kEqualColumns;
            return false;
        }
        section_.columns = in_.Read<HostColumnBlock>();
        const std::size_t count = section_.columns.count;
        if (Has(Section::kColumnWidths)) section_.column_widths = in_.ReadArray<std::int32_t>(count);
        // Three columns have three widths but two spacings. The test on the count also keeps count
        // - 1 from wrapping when there are no columns.
        if (Has(Section::kColumnSpacings) && count > 1)
            section_.column_spacings = in_.ReadArray<std::int32_t>(count - 1);
        return true;
    }

    bool ReadBorders() {
        if (!Has(Section::kBorders)) return true;
        if (in_.Rest().size() < sizeof(HostBorderBlock)) {
            // Cleared so that the parts do not announce borders that were never read.
            section_.header.parts.ClearBits(Section::kBorders);
            return false;
        }
        section_.borders = in_.Read<HostBorderBlock>();
        return true;
    }

    void ReadEvenPageStories() {
        for (const HeaderFooterKind kind : kTrailingStories) {
            if (!Has(Section::kStory[kind])) continue;
            // These stories carry the number of the reused section in front of them, unlike the
            // leading ones, whose numbers are in the header. The story itself follows only if the
            // number is 0.
            section_.stories[kind].reused_section = in_.Read<std::uint16_t>();
            if (section_.stories[kind].reused_section == 0) ReadStory(kind);
        }
        for (const HeaderFooterKind kind : kTrailingStories) ReadObjectsOf(kind);
    }

    ByteReader in_;
    SectionView section_;
};

std::vector<SectionView> ReadSectionHeaders(ByteReader& in, std::size_t count) {
    std::vector<SectionView> sections;
    while (sections.size() < count) sections.push_back(SectionReader(in.Take(in.Rest().Read<std::uint32_t>())).Read());
    return sections;
}

}  // namespace

HostDocumentHeader ReadDocumentHeader(ByteView bytes) {
    Require(bytes.size() > sizeof(HostDocumentHeader), ResultCode::badInput);
    const auto header = bytes.Read<HostDocumentHeader>();
    Require(header.version == kHostDocumentVersion, ResultCode::unsupportedVersion);
    Require(header.blocks != 0 && header.first_block >= sizeof header, ResultCode::badInput);
    return header;
}

HostDocument ReadHostDocument(ByteView bytes, BlockDetail detail) {
    HostDocument document{ReadDocumentHeader(bytes)};
    ByteReader in(bytes.From(document.header.first_block));
    while (document.blocks.size() < document.header.blocks) {
        const ByteView start = in.Rest();
        document.blocks.push_back(ReadBlock(in, document.blocks.empty() ? BlockDetail::whole : detail));
        // What the reader has moved past is the stored block. The first block is recorded too,
        // though it is parsed whole, so that both lists share their indexes.
        if (detail == BlockDetail::outline)
            document.stored_blocks.push_back(start.Sub(0, start.size() - in.Rest().size()));
    }

    // Older objects are found by their own offset, so the reader jumps there. Without them it
    // carries on right behind the last block.
    if (document.header.older_objects != 0) {
        in = ByteReader(bytes.From(document.header.first_older_object));
        document.older_objects = ReadOlderObjects(in, document.header.older_objects);
    }
    in.Take(sizeof kEndOfBlocks);

    const ByteView doc_info = in.Take(in.Read<std::uint32_t>());
    // The reader is already past the information, so the sections can be read even when it is
    // rejected.
    if (IsValidDocInfo(doc_info)) document.doc_info = ReadDocInfo(doc_info);
    document.sections = ReadSectionHeaders(in, in.Read<std::uint16_t>());
    return document;
}

}  // namespace qn
