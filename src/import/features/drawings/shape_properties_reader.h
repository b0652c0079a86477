#pragma once

#include <cstdint>
#include <optional>

#include "import/features/drawings/drawing_context.h"
#include "import/features/drawings/frame_builder.h"
#include "import/features/theme/color_reader.h"

namespace qn {

// The place, outline and fill of a DrawingML picture, shape or group, read into the current frame.
class ShapePropertiesReader {
public:
    ShapePropertiesReader(const DrawingContext& context, FrameBuilder& frames)
        : context_(context), parser_(context.parser), frames_(frames), colors_(context.parser, context.theme) {}

    // At the start of a shape.
    void ResetShapeColors();

    // Start handlers of spPr or grpSpPr, and of wps:style.
    void ReadProperties();
    void ReadStyle();

    // For the children of spPr.
    void OnShapeGeometry();

private:
    void ReadGeometry();

    void OnXfrmChild();
    void EndXfrm();
    Point ToFrameUnits(Point emu) const;

    void OnShapeFill();
    void EndShapeSolidFill();
    void ReadLine();
    void ApplyLine();

    void OnShapeStyleChild();
    void EndFillRef();
    void EndLnRef();

    const DrawingContext& context_;
    Parser& parser_;
    FrameBuilder& frames_;
    ColorReader colors_;

    // Of the a:xfrm being read, in EMU.
    struct Transform {
        std::optional<Point> offset;
        std::optional<Point> size;
        std::optional<Point> child_offset;
        std::optional<Point> child_size;
    };
    Transform transform_;

    // The theme's style gives only what the shape's own properties do not.
    bool has_own_fill_ = false;
    std::optional<std::int32_t> own_line_width_;
    ShapeFill own_line_fill_;
    ShapeLine style_line_;

    CHslColor color_;
    const FillStyle* fill_style_ = nullptr;
    const LineStyle* line_style_ = nullptr;
};

}  // namespace qn
