#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "hostdoc/records/format_records.h"
#include "platform/packed.h"

// The records of the container: a header, the main story's blocks, a 32-bit 0, the size and content of the document
// information, the number of sections and the sections.

namespace qn {

inline constexpr std::uint16_t kHostDocumentVersion = 1800;
inline constexpr std::uint32_t kEndOfBlocks = 0;

struct HostDocumentHeader {
    U16 version = kHostDocumentVersion;
    U16 blocks;
    U32 first_block = 14;
    U16 older_objects;
    U32 first_older_object;
};
static_assert(sizeof(HostDocumentHeader) == 14);

// The title, the location, the style records and the string list follow.
struct HostDocInfoHead {
    U16 length = 48;
    Reserved<2> reserved1{};
    I32 page_width;
    I32 page_height;
    HostSides<I16> margins;  // of a frame: its insets
    U32 page_color;          // of a frame: its fill
    Reserved<4> reserved2{};
    U16 title_bytes;  // with the terminator
    U16 location_bytes;
    U16 styles;
    U16 frame_border;
    U16 strings;
    U32 string_bytes;
    Reserved<6> reserved3{};
};
static_assert(sizeof(HostDocInfoHead) == 48);

// The page of a document that says nothing about its page.
inline constexpr HostDocInfoHead kDefaultDocInfoHead{
    .page_width = 12240, .page_height = 15840, .margins = {1800, 1440, 1800, 1440}, .page_color = kHostNoColor};

enum class HeaderFooterKind : std::uint8_t {
    evenHeader,
    defaultHeader,
    evenFooter,
    defaultFooter,
    firstHeader,
    firstFooter,
};

inline constexpr std::array kHeaderFooterKinds{HeaderFooterKind::evenHeader,  HeaderFooterKind::defaultHeader,
                                               HeaderFooterKind::evenFooter,  HeaderFooterKind::defaultFooter,
                                               HeaderFooterKind::firstHeader, HeaderFooterKind::firstFooter};

constexpr bool IsHeader(HeaderFooterKind kind) {
    using enum HeaderFooterKind;
    return kind == evenHeader || kind == defaultHeader || kind == firstHeader;
}

constexpr bool IsFirstPage(HeaderFooterKind kind) {
    return kind == HeaderFooterKind::firstHeader || kind == HeaderFooterKind::firstFooter;
}

// The stories that come before a section's columns, in their order, and those that come after its borders.
inline constexpr std::array kLeadingStories{HeaderFooterKind::defaultHeader, HeaderFooterKind::firstHeader,
                                            HeaderFooterKind::defaultFooter, HeaderFooterKind::firstFooter};
inline constexpr std::array kTrailingStories{HeaderFooterKind::evenHeader, HeaderFooterKind::evenFooter};

// One value for each header and footer of a section.
template <class T>
struct PerHeaderFooter {
    std::array<T, kHeaderFooterKinds.size()> values{};

    constexpr T& operator[](HeaderFooterKind kind) { return values[static_cast<std::size_t>(kind)]; }
    constexpr const T& operator[](HeaderFooterKind kind) const { return values[static_cast<std::size_t>(kind)]; }
};

struct HostSectionHeader {
    // parts
    static constexpr PerHeaderFooter<std::uint16_t> kStory{{0x0080, 0x0001, 0x8000, 0x0004, 0x0002, 0x0008}};
    static constexpr PerHeaderFooter<std::uint16_t> kOlderObjects{{0x0010, 0x0100, 0x0020, 0x0400, 0x0200, 0x0800}};
    static constexpr std::uint16_t kColumnWidths = 0x1000;
    static constexpr std::uint16_t kColumnSpacings = 0x2000;
    static constexpr std::uint16_t kBorders = 0x4000;

    // flags
    static constexpr std::uint32_t kEqualColumns = 0x0020;
    static constexpr std::uint32_t kContinuous = 0x0100;
    static constexpr std::uint32_t kNewPage = 0x0200;
    static constexpr std::uint32_t kRestartPageNumbers = 0x0400;
    static constexpr std::uint32_t kContinuePageNumbers = 0x0800;
    static constexpr std::uint32_t kLandscape = 0x40000000;
    static constexpr std::uint32_t kPortrait = 0x80000000;
    // The story is that of the previous section.
    static constexpr PerHeaderFooter<std::uint32_t> kInherited{
        {0x100000, 0x10000, 0x200000, 0x40000, 0x20000, 0x80000}};

    U32 size;  // of the whole section
    U32 length = 50;
    U16 parts;
    Reserved<4> reserved{};
    I16 header_distance;
    I16 first_header_distance;
    I16 footer_distance;
    I16 first_footer_distance;
    I32 page_width;
    I32 page_height;
    HostSides<I16> margins;
    U32 flags;
    std::array<U16, kLeadingStories.size()> reused_sections{};  // the section whose story is shown instead
};
static_assert(sizeof(HostSectionHeader) == 50);

struct HostColumnBlock {
    static constexpr std::uint16_t kSeparatorLine = 15;

    U16 count = 1;
    U16 separator;
    Reserved<4> reserved1{};
    I32 spacing;  // between equal columns
    Reserved<16> reserved2{};
};
static_assert(sizeof(HostColumnBlock) == 28);

struct HostBorderBlock {
    static constexpr std::uint32_t kFromText = 0x01;  // else the distances are from the page's edge
    static constexpr std::uint32_t kSurroundsHeader = 0x02;
    static constexpr std::uint32_t kSurroundsFooter = 0x04;
    static constexpr std::uint32_t kFirstPageOnly = 0x08;
    static constexpr std::uint32_t kNotFirstPage = 0x10;

    Reserved<2> reserved1{};
    HostSides<U16> widths;
    HostSides<U16> distances;
    HostSides<U32> colors;
    U32 options;
    Reserved<6> reserved2{};
};
static_assert(sizeof(HostBorderBlock) == 44);

}  // namespace qn
