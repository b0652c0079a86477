#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_store.h"
#include "base/bytes.h"
#include "hostdoc/objects/picture.h"

namespace qn {

// Coordinates are held in 64 bits but enter within 32, so that no sum of placement can overflow.
struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

// The edges of a rectangle, or a distance for each side.
struct Edges {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
};

// The numbers are those of VML's o:spt, which may name any other shape as well.
enum class ShapeType : std::uint8_t {
    other = 0,
    rectangle = 1,
    roundedRectangle = 2,
    oval = 3,
    simpleText = 24,
    picture = 75,
    textBox = 202,
};

enum class FrameWrap : std::uint8_t { none, topAndBottom, around };

// What a frame's offset or alignment is measured from.
enum class FrameReference : std::uint8_t {
    margin,
    page,
    text,       // the column across, the paragraph down
    character,  // the character across, the line down
};

// The host has no facing pages: "inside" is the start and "outside" the end.
enum class FrameAlignment : std::uint8_t { none, start, center, end };

struct FrameAxis {
    FrameReference reference = FrameReference::text;
    FrameAlignment alignment = FrameAlignment::none;
};

inline constexpr std::int32_t kOpaque = 0x10000;
inline constexpr Edges kDefaultInsets = {144, 72, 144, 72};

// Placement recurses over groups, so the import drops those nested deeper.
inline constexpr std::size_t kMaxGroupDepth = 100;

// A shape, text box, floating picture or group of them. Lengths are twips.
struct FrameRecord {
    ShapeType shape_type = ShapeType::other;
    std::uint32_t name_index = 0;  // in the import's StringTable, 0 for none
    std::uint32_t vml_id = 0;      // the name index of its id as the document wrote it, by which an object names it
    std::int32_t section_index = 0;

    Edges extents;  // from the references, or in the group's child space
    FrameAxis horizontal;
    FrameAxis vertical;
    bool is_inline = false;
    bool layout_in_cell = false;

    FrameWrap wrap = FrameWrap::none;
    Edges wrap_distances = {180, 0, 180, 0};
    bool behind_text = false;
    std::uint32_t z_order = 0;      // as the document gives it
    std::int32_t stacking_key = 0;  // as the host wants it

    bool filled = true;
    std::optional<std::uint32_t> fill_color;
    std::int32_t opacity = kOpaque;
    bool stroked = true;
    std::int32_t border_width = 15;
    Edges insets = kDefaultInsets;
    bool fits_text = false;

    std::optional<PictureRecord> picture;
    std::string captured_content;          // the w:txbxContent as UTF-8 XML, until it has been parsed
    std::vector<StoredBytes> text_blocks;  // the story made from it

    bool is_group = false;
    Point child_origin;  // the point of the members' space that lies at the group's top left corner
    std::vector<FrameRecord> members;

    bool HasText() const { return !text_blocks.empty(); }
    bool IsInlineText() const { return is_inline && HasText(); }

    // Of a group: the first member, at any depth, with text or a picture. Null when there is none.
    FrameRecord* FirstMemberWithContent();

    // The room for text between the insets.
    std::int32_t TextWidth() const;

    // Whether a story without any text still makes this shape a text frame.
    bool KeepsEmptyStory() const;

    bool FitsHeight(std::int64_t limit) const { return extents.bottom <= limit && extents.Height() <= limit; }
};

// The frames that stories anchor. An AnchorEntry names one by its 1-based number. References stay valid while frames
// are added.
class FrameList {
public:
    std::int32_t Add(FrameRecord frame);
    FrameRecord& At(std::int32_t number);
    std::size_t Size() const { return frames_.size(); }
    void Truncate(std::size_t size) { frames_.resize(size); }

    // The frame itself or, for a group, its members at any depth: those with captured content, in document order.
    std::vector<FrameRecord*> TextBoxesOf(std::int32_t number);

private:
    std::deque<FrameRecord> frames_;
};

}  // namespace qn
