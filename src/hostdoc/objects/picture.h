#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace qn {

enum class ImageFormat : std::uint8_t { unknown, gif, jpeg, pict, png, tiff, bmp, emf, wmf };

// The host's own objects, which a DOCX carries as a preview picture and a part with their data.
enum class ControlKind : std::uint8_t { chart, barcode };

struct ControlData {
    ControlKind kind = ControlKind::chart;
    std::u16string part;
};

// Shown in place of a picture that has neither data nor a size.
inline constexpr std::u16string_view kUnknownFormatText = u"Unknown Format";

// A picture, OLE object, barcode or chart on its way to the host. It only names the parts that hold its bytes; they are
// read when ObjectRecordWriter writes it.
struct PictureRecord {
    std::int32_t position = 0;     // of the object's character in the story
    std::uint32_t name_index = 0;  // in the import's StringTable, 0 for none
    std::int32_t width = 0;        // twips
    std::int32_t height = 0;
    bool no_move = false;
    bool no_resize = false;

    // What is shown: the text if there is one, else the placeholder, else the image part.
    std::u16string text;  // a link target or kUnknownFormatText
    Bytes placeholder;
    std::u16string image_part;
    ImageFormat format = ImageFormat::unknown;

    std::u16string ole_part;  // the compound file of which this picture is the preview
    std::optional<ControlData> control;

    // How an embedded object names its preview by a DrawingML id. A VML one names the preview's frame.
    std::optional<std::uint32_t> drawing_id;

    // Gives a picture without data something to show: a box of its size, or a text when it has no size.
    void SetUnknownFormatText();
};

// A Windows metafile, without placeable header, that draws a box of this size.
Bytes MakePlaceholderMetafile(std::int32_t width, std::int32_t height);

// Whether the bytes are a placeable metafile header and something after it.
bool HasPlaceableHeader(ByteView image);
ByteView WithoutPlaceableHeader(ByteView image);

// A placeable header for a metafile of this size in twips, or of two inches square when it has none.
void AppendPlaceableHeader(Bytes& out, std::int32_t width, std::int32_t height);

}  // namespace qn
