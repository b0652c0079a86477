#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/bytes.h"
#include "base/vocabulary/values.h"
#include "export/package/part_name.h"
#include "export/package/relationships.h"
#include "hostdoc/records/object_records.h"

namespace qn {

struct CFExportObject;

// The drawing objects of one story, each list in the order of their places.
struct StoryObjects {
    std::vector<CFExportObject> inline_objects;
    std::vector<CFExportObject> floating_objects;
};

// A part that is in the package already, and the id under which the story that shows it will refer to it.
struct MediaPart {
    CFPartName name;
    RelationshipId id = RelationshipId::none;
};

struct CFExportPicture {
    // What makes the picture the preview of a barcode or chart.
    struct Control {
        NetControlKind kind = NetControlKind::chart;
        std::uint32_t version = 0;
        MediaPart data;
    };

    MediaPart image;  // only an id when the picture is linked
    std::u16string link;
    std::optional<Control> control;
};

struct CFExportOle {
    MediaPart preview;
    MediaPart embedding;
    std::u16string prog_id;
};

// An OLE object whose payload is not understood.
struct UnknownOleItem {};

struct CFExportFrame {
    ByteView document;  // is read again for writing: each frame repeats all styles, which is too much to keep
    StoryObjects objects;
};

// One drawing object of the host document.
struct CFExportObject {
    enum class Placement : std::uint8_t { inText, floating, onPage };

    // The index of a block, and the position in it of the object's character or anchor.
    using Place = std::pair<std::size_t, std::uint32_t>;

    HostObjectHeaderEx desc;
    Placement placement = Placement::inText;
    Place place;
    std::u16string name;       // unique in the export
    std::uint32_t id = 0;      // likewise
    std::int64_t z_value = 0;  // see ZOrder
    // Nothing is written for a kind of object that the filter does not know.
    std::variant<std::monostate, CFExportPicture, CFExportOle, UnknownOleItem, CFExportFrame> content;

    bool Floats() const { return placement != Placement::inText; }
    bool Has(std::uint16_t flags) const { return (desc.flags & flags) != 0; }
    bool IsAligned() const {
        return Has(HostObjectFlags::kAlignLeft | HostObjectFlags::kAlignRight | HostObjectFlags::kAlignCenter);
    }

    // Twips, of the object itself: without its distances from the text, and scaled.
    std::int64_t Left() const { return std::int64_t{desc.x} + desc.distances.left; }
    std::int64_t Top() const { return std::int64_t{desc.y} + desc.distances.top; }

    enum class Rounding : std::uint8_t { nearest, down };
    std::int32_t Width(Rounding rounding = Rounding::nearest) const;
    std::int32_t Height(Rounding rounding = Rounding::nearest) const;
};

}  // namespace qn
