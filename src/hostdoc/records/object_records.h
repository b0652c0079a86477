#pragma once

#include <array>
#include <cstdint>

#include "hostdoc/records/format_records.h"
#include "platform/packed.h"

// The records of pictures, embedded objects and text frames.

namespace qn {

enum class HostObjectKind : std::uint16_t {
    unset = 0,  // reads as a picture
    picture = 0x8000,
    ole = 0x8001,
    frame = 0x8007,
    documentFrame = 0x8008,
    chart = 0x8009,
    barcode = 0x8010,
};

enum class HostWrap : std::uint16_t { unset = 0, none = 1, topAndBottom = 2, square = 3 };

inline constexpr std::uint16_t kUnscaled = 100;

// The `flags` of all three object headers.
struct HostObjectFlags {
    static constexpr std::uint16_t kAlignLeft = 0x0002;
    static constexpr std::uint16_t kAlignRight = 0x0004;
    static constexpr std::uint16_t kAlignCenter = 0x0008;
    static constexpr std::uint16_t kBehindText = 0x0020;
    static constexpr std::uint16_t kNoMove = 0x0100;
    static constexpr std::uint16_t kNoResize = 0x0200;
    static constexpr std::uint16_t kShortY = 0x1000;  // see HostOlderObjectHead::y
    static constexpr std::uint16_t kHidden = 0x4000;  // also the flags of every imported OLE object
};

// An object in the text flow. Its payload follows.
struct HostObjectHeader {
    Packed<HostObjectKind> kind;
    Reserved<2> reserved{};
    U16 flags;
    U16 scale_x;  // percent
    U16 scale_y;
    U16 width;
    U16 height;
    U16 uniform_scale;  // replaces both scales unless 0
    U32 payload_size;
};
static_assert(sizeof(HostObjectHeader) == 20);

struct HostObjectExtension {
    Reserved<8> reserved1{};
    U16 name;          // in the block's string list
    U16 transparency;  // 0 (opaque) to 255
    Reserved<30> reserved2{};
};
static_assert(sizeof(HostObjectExtension) == 42);

// A positioned object. Its payload follows.
struct HostObjectHeaderEx {
    Reserved<4> reserved1{};
    Packed<HostObjectKind> kind;
    Packed<HostWrap> wrap;
    U16 anchor;  // the first position of the anchoring paragraph
    I32 x;       // less the left distance
    I32 y;       // less the top distance
    I32 width;
    I32 height;
    U16 scale_x;
    U16 scale_y;
    U16 flags;
    HostSides<I16> distances;  // from the text
    Reserved<4> reserved2{};
    U16 name;
    I32 z_key;
    U16 transparency;
    Reserved<4> reserved3{};
    U32 payload_size;
};
static_assert(sizeof(HostObjectHeaderEx) == 60);

// An object of the older layout, which is read and never written. body_size bytes follow.
struct HostOlderObjectHead {
    U32 header_length;
    Packed<HostObjectKind> kind;
    Packed<HostWrap> wrap;
    I16 x;
    I32 y;  // with kShortY only the low half counts, unsigned
    I16 width;
    I16 height;
    U16 scale_x;
    U16 flags;
    U32 body_size;
    U16 scale_y;
    Reserved<8> reserved{};
};
static_assert(sizeof(HostOlderObjectHead) == 36);

// Starts the payload of a picture, stored or linked.
struct HostPictureRecord {
    Reserved<2> reserved1{};
    U16 tag = 220;
    U32 length;  // from the start of this record
    U16 scale;
    Reserved<6> reserved2{};
    I16 link_length;             // of the 8-bit text that follows
    I16 extra_bytes;             // before the picture's data
    std::array<char, 4> type{};  // "png"
};
static_assert(sizeof(HostPictureRecord) == 24);

// Between the 8-bit text of a picture and its UTF-16 copy.
struct WideTextHead {
    Reserved<2> reserved1{};
    U32 present = 1;
    U32 size;  // with the terminator
    Reserved<4> reserved2{};
};
static_assert(sizeof(WideTextHead) == 14);

// Starts the payload of a chart or barcode. Its data follows, then its preview as a picture.
struct NetControlRecord {
    static constexpr std::uint32_t kVersion = 100;

    U32 version = kVersion;
    U32 data_offset = 16;
    U32 data_size;
    Reserved<4> reserved{};
};
static_assert(sizeof(NetControlRecord) == 16);

// Starts the payload of an OLE object. The compound file follows, then a HostOleTrailer.
struct HostOlePrefix {
    U32 size;
    U16 new_class_tag = 0xFFFF;
    Reserved<2> reserved{};
    U16 class_name_length = 10;
    std::array<char, 10> class_name{'C', 'Q', 'n', 'o', 'b', 'j', 'I', 't', 'e', 'm'};
    std::array<std::uint8_t, 4> fixed1{0, 1, 0, 0};
    U32 object_number;
    std::array<std::uint8_t, 10> fixed2{1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    U32 storage_size;
};
static_assert(sizeof(HostOlePrefix) == 42);

struct HostOleTrailer {
    Reserved<8> reserved{};
    I32 width_pixels;
    I32 height_pixels;
};
static_assert(sizeof(HostOleTrailer) == 16);

}  // namespace qn
