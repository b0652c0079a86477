#pragma once

#include <cstddef>
#include <cstdint>

#include "hostdoc/records/format_records.h"
#include "platform/packed.h"

// The records of a text block. Positions are 1-based and a range includes both ends.

namespace qn {

// Characters with a fixed meaning in a story.
inline constexpr char16_t kStoryEnd = 0;
inline constexpr char16_t kObjectAnchor = 1;
inline constexpr char16_t kTab = 9;
inline constexpr char16_t kParagraphEnd = 10;
inline constexpr char16_t kLineBreak = 11;
inline constexpr char16_t kPageBreak = 12;
inline constexpr char16_t kColumnBreak = 14;
inline constexpr char16_t kOptionalHyphen = 31;

// The terminator has a position too, and positions are 16-bit.
inline constexpr std::int32_t kMaxBlockCharacters = 0xFFFE;

// The filter follows nested tables by recursion. The import reads deeper ones as the text of the cell around them, the
// export refuses them.
inline constexpr std::size_t kMaxTableDepth = 100;

// Starts a block. The text follows with its terminator, then the HostBlockHeader.
struct HostBlockPrefix {
    static constexpr std::uint16_t kUtf16 = 2;

    U16 characters;      // without the terminator
    U16 width = kUtf16;  // any other value means one byte
};
static_assert(sizeof(HostBlockPrefix) == 4);

// The arrays follow in the order of their counts, then the optional sections in the order of their flags.
struct HostBlockHeader {
    static constexpr std::uint16_t kCharFormatExtensions = 0x0001;
    static constexpr std::uint16_t kCodePage = 0x0002;
    static constexpr std::uint16_t kListFormats = 0x0004;
    static constexpr std::uint16_t kRunExtensions = 0x0008;
    static constexpr std::uint16_t kParagraphExtensions = 0x0010;
    static constexpr std::uint16_t kOlderRowGroups = 0x0020;
    static constexpr std::uint16_t kPositionedObjects = 0x0040;
    static constexpr std::uint16_t kSectionRanges = 0x0080;
    static constexpr std::uint16_t kStrings = 0x0100;
    static constexpr std::uint16_t kObjectExtensions = 0x0200;
    static constexpr std::uint16_t kCellFormatExtensions = 0x0400;
    static constexpr std::uint16_t kRowGroups = 0x0800;

    U32 size;  // from after this field to the end of the block
    U16 runs;
    U16 char_formats;
    U16 paragraphs;
    U16 para_formats;
    U16 objects;
    U16 base_row_groups;
    U16 cell_formats;
    U16 bag_entries;
    U16 flags;
};
static_assert(sizeof(HostBlockHeader) == 22);

enum class HostFieldKind : std::uint8_t {
    none = 0,
    externalLink = 1,
    anchorLink = 2,
    pageNumber = 3,
    bookmark = 4,
    generic = 7,
    instruction = 8,  // its data is the instruction as one string; only the host makes these
    pageCount = 9,
};

// Runs follow each other without gaps and leave the terminator out.
struct HostRun {
    static constexpr std::int16_t kMaxBaseline = 960;

    U16 format;
    U16 first;
    U16 length;
    I16 baseline;  // raised is positive
    U32 color = kHostAutoColor;
    U16 bag_id;  // of the field that encloses the run
    std::uint8_t field_state = 0;
    HostFieldKind field_kind = HostFieldKind::none;
    U32 background = kHostNoBackground;
};
static_assert(sizeof(HostRun) == 20);

struct HostRunExtension {
    U16 style;
    std::uint8_t no_proof = 0;
    Reserved<1> reserved1{};
    U16 language;
    Reserved<12> reserved2{};
};
static_assert(sizeof(HostRunExtension) == 18);

struct HostParagraph {
    U16 format;
    U16 first;
    U16 end;  // the position of the end character
};
static_assert(sizeof(HostParagraph) == 6);

struct HostParagraphExtension {
    U16 style;
    Reserved<16> reserved{};
};
static_assert(sizeof(HostParagraphExtension) == 18);

// rows * cells_per_row HostCellRecords follow, row by row.
struct HostRowGroup {
    U16 rows;
    U16 cells_per_row;
    Reserved<8> reserved{};
};
static_assert(sizeof(HostRowGroup) == 12);

struct HostCellRecord {
    static constexpr std::uint16_t kJoinedLeft = 0x0001;   // covered by a horizontal merge
    static constexpr std::uint16_t kJoinedAbove = 0x0002;  // continues a vertical merge
    static constexpr std::uint16_t kJoinedRight = 0x0004;  // starts a horizontal merge

    U16 first;
    U16 last;
    I32 left;
    I32 width;
    U16 format;
    U16 flags;
    U16 value;
};
static_assert(sizeof(HostCellRecord) == 18);

// A field, link or bookmark. Its data follows: UTF-16 text with a terminator, where the kind has any.
struct PropertyBagEntry {
    U16 id;
    HostFieldKind kind = HostFieldKind::none;
    Reserved<3> reserved{};
    I32 parameter;  // of a page number: a HostListKind in the high half, the first number in the low half
    U32 data_size;
};
static_assert(sizeof(PropertyBagEntry) == 14);

struct SectionRange {
    U16 section;
    U16 first;
    U16 last;
    Reserved<16> reserved{};
};
static_assert(sizeof(SectionRange) == 22);

struct HostCodePageRecord {
    Reserved<16> reserved{};
    U32 code_page;
};
static_assert(sizeof(HostCodePageRecord) == 20);

}  // namespace qn
