#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/packed.h"

// The character, paragraph and cell formats of the host. A block stores the first kBaseSize bytes of each in one array
// and the rest in another.

namespace qn {

// Colours are 0x00BBGGRR or one of these.
inline constexpr std::uint32_t kHostAutoColor = 0x40000000;  // of text and of borders
inline constexpr std::uint32_t kHostNoBackground = 0x50000000;
inline constexpr std::uint32_t kHostNoColor = 0x80000000;  // of a page and of a frame's fill

template <std::size_t Size>
using Reserved = std::array<std::uint8_t, Size>;

template <class T>
struct HostSides {
    T left{};
    T top{};
    T right{};
    T bottom{};

    bool operator==(const HostSides&) const = default;
};

enum class HostUnderline : std::uint8_t { none = 0, single = 1, double_ = 2, words = 5 };
inline constexpr std::uint8_t kUnderlineWordsBit = 0x04;

struct FontRec {
    static constexpr std::size_t kBaseSize = 50;
    static constexpr std::size_t kFaceSize = 32;
    static constexpr std::int16_t kRegular = 400;
    static constexpr std::int16_t kBold = 700;
    static constexpr std::uint8_t kProofQuality = 2;

    // pitch_and_family
    static constexpr std::uint8_t kPitchMask = 0x03;
    static constexpr std::uint8_t kFixedPitch = 0x01;
    static constexpr std::uint8_t kVariablePitch = 0x02;
    static constexpr std::uint8_t kRoman = 0x10;
    static constexpr std::uint8_t kSwiss = 0x20;
    static constexpr std::uint8_t kModern = 0x30;
    static constexpr std::uint8_t kScript = 0x40;
    static constexpr std::uint8_t kDecorative = 0x50;

    I16 height;  // minus the font size
    I16 width;
    I16 escapement;
    I16 orientation;
    I16 weight;
    std::uint8_t italic = 0;
    HostUnderline underline = HostUnderline::none;
    std::uint8_t strike_out = 0;
    std::uint8_t charset = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    std::array<char, kFaceSize> ansi_face{};
    Reserved<16> reserved{};
    std::array<U16, kFaceSize> face{};

    // A name that fills its field has no terminator. The setters cut a longer one and zero the rest of the field.
    std::u16string Face() const;
    std::array<char16_t, kFaceSize> FaceUnits() const { return std::bit_cast<std::array<char16_t, kFaceSize>>(face); }
    std::string_view AnsiFace() const;
    void SetFace(std::u16string_view name);
    void SetAnsiFace(std::string_view name);

    bool operator==(const FontRec&) const = default;
};
static_assert(sizeof(FontRec) == 130);

enum class HostTabKind : std::uint8_t { left = 1, right = 2, center = 3, decimal = 4, rightMargin = 5 };

struct HostTab {
    static constexpr std::uint16_t kUnusedPosition = 0x7FFF;

    HostTabKind kind = HostTabKind::left;
    U16 position = kUnusedPosition;

    bool EndsRow() const { return position == kUnusedPosition && kind != HostTabKind::rightMargin; }

    bool operator==(const HostTab&) const = default;
};

inline constexpr std::int32_t kHostDefaultTabInterval = 1134;
// A default stop that would follow another this closely is left out.
inline constexpr std::int32_t kMinimumDefaultTabGap = 28;
inline constexpr std::size_t kHostTabCount = 14;
using HostTabRow = std::array<HostTab, kHostTabCount>;

enum class HostListKind : std::uint16_t {
    unset = 0,
    none = 1,
    bullet = 2,
    decimal = 3,
    lowerLetter = 4,
    upperLetter = 5,
    upperRoman = 6,
    lowerRoman = 7,
};

inline constexpr std::size_t kHostListKindCount = 8;
inline constexpr std::uint32_t kListLevelCount = 9;

// The host draws every bullet in this font. In Unicode text, its characters stand on a private-use page.
inline constexpr std::u16string_view kSymbolFace = u"Symbol";
inline constexpr char16_t kSymbolFontPage = 0xF000;
inline constexpr std::uint8_t kDefaultBullet = 0xB7;

struct ListFormatRecord {
    static constexpr std::uint16_t kRestart = 0x01;   // with `start`
    static constexpr std::uint16_t kContinue = 0x02;  // `start` is the first number of the sequence
    static constexpr std::uint16_t kNumbered = 0x04;
    static constexpr std::uint16_t kOutline = 0x08;

    static constexpr std::uint8_t kNoCharacter = 1;  // as a separator, prefix or suffix; 0 says the same

    Packed<HostListKind> kind;
    U16 level;                   // 0 counts as 1
    std::uint8_t separator = 0;  // 0 or 1 none, a space, else a tab
    U16 flags;
    U16 start;
    U16 prefix_char;  // 0 or 1 none
    U16 suffix_char;
    std::uint8_t bullet_char = 0;  // in the Symbol font; 0 is the default bullet
    I16 bullet_size;               // counts when above 0
    U16 prefix_string;             // in the string list of the block or, for a style, of the document
    U16 suffix_string;
    Reserved<12> reserved{};

    bool IsList() const { return kind.Get() > HostListKind::none; }

    bool operator==(const ListFormatRecord&) const = default;
};
static_assert(sizeof(ListFormatRecord) == 32);

struct HostParaFormat {
    static constexpr std::size_t kBaseSize = 62;

    // flags
    static constexpr std::uint16_t kKeepLines = 0x0001;
    static constexpr std::uint16_t kExactLineSpacing = 0x0002;
    static constexpr std::uint16_t kKeepWithNext = 0x0008;
    static constexpr std::uint16_t kPageBreakBefore = 0x0010;
    static constexpr std::uint16_t kWidowControl = 0x0020;
    static constexpr std::uint16_t kWidowControlMask = 0x00E0;
    static constexpr std::uint16_t kRightToLeft = 0x0100;
    static constexpr std::uint16_t kDistributed = 0x0200;  // with kAlignJustified
    static constexpr std::uint16_t kAlignMask = 0xC000;
    static constexpr std::uint16_t kAlignLeft = 0x0000;
    static constexpr std::uint16_t kAlignRight = 0x4000;
    static constexpr std::uint16_t kAlignCenter = 0x8000;
    static constexpr std::uint16_t kAlignJustified = 0xC000;

    // line_spacing: a percentage, or with this bit a height
    static constexpr std::uint16_t kLineSpacingInTwips = 0x8000;
    static constexpr std::uint16_t kSingleLineSpacing = 100;

    // border_flags
    static constexpr std::uint16_t kBorderLeft = 0x0001;
    static constexpr std::uint16_t kBorderRight = 0x0002;
    static constexpr std::uint16_t kBorderTop = 0x0004;
    static constexpr std::uint16_t kBorderBottom = 0x0008;
    static constexpr std::uint16_t kBorderSingle = 0x0020;
    static constexpr std::uint16_t kBorderDouble = 0x0040;
    static constexpr std::uint16_t kBorderNoneBetween = 0x0080;

    U16 flags;
    I16 left_indent;
    I16 right_indent;
    I16 first_line_indent;
    I16 space_before;
    I16 space_after;
    U16 line_spacing;
    U16 border_flags;
    U16 border_width;
    U16 border_distance;
    HostTabRow tabs{};
    ListFormatRecord list;

    bool operator==(const HostParaFormat&) const = default;
};
static_assert(sizeof(HostParaFormat) == 94);

// Any other value means that none is set.
enum class HostVerticalAlignment : std::uint8_t { top = 0, center = 1, bottom = 2 };

struct HostCellFormat {
    static constexpr std::size_t kBaseSize = 28;

    // row_flags
    static constexpr std::uint8_t kMaySplit = 0x01;
    static constexpr std::uint8_t kCannotSplit = 0x02;
    static constexpr std::uint8_t kNotHeaderRow = 0x04;
    static constexpr std::uint8_t kHeaderRow = 0x08;

    HostSides<I16> border_widths;
    HostSides<I16> margins;
    U32 shading;
    HostVerticalAlignment vertical_alignment = HostVerticalAlignment::top;
    std::uint8_t row_flags = 0;
    I16 min_row_height;
    Reserved<8> reserved1{};
    HostSides<U32> border_colors;
    Reserved<32> reserved2{};

    bool operator==(const HostCellFormat&) const = default;
};
static_assert(sizeof(HostCellFormat) == 80);

enum class HostStyleKind : std::uint16_t { paragraph = 1, character = 2 };

// The name follows, in UTF-16 with its terminator. A style's number is its 1-based place in the style block.
struct HostStyleRecord {
    // property_mask: what a character style sets
    static constexpr std::uint32_t kFont = 0x001;
    static constexpr std::uint32_t kSize = 0x002;
    static constexpr std::uint32_t kBold = 0x004;
    static constexpr std::uint32_t kItalic = 0x008;
    static constexpr std::uint32_t kUnderline = 0x010;
    static constexpr std::uint32_t kStrikeOut = 0x020;
    static constexpr std::uint32_t kBaseline = 0x040;
    static constexpr std::uint32_t kColor = 0x080;
    static constexpr std::uint32_t kBackground = 0x100;
    static constexpr std::uint32_t kAllProperties = 0x1FF;

    U32 size;  // the name included
    Packed<HostStyleKind> kind;
    U16 is_builtin;
    I16 based_on;  // below 1 none
    FontRec font;
    I16 baseline;
    U32 color;
    U32 background;
    HostParaFormat paragraph;
    I16 next;  // 0 is the style itself
    U16 name_bytes;
    U32 property_mask;
    Reserved<4> reserved1{};
    U16 builtin_number;
    Reserved<16> reserved2{};
};
static_assert(sizeof(HostStyleRecord) == 274);

// A style record with the name that follows it.
struct HostStyle {
    HostStyleRecord record;
    std::u16string name;
};

}  // namespace qn
