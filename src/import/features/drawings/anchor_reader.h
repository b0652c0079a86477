#pragma once

#include <string>

#include "import/features/drawings/doc_pr_reader.h"
#include "import/features/drawings/drawing_attributes.h"
#include "import/features/drawings/drawing_context.h"
#include "import/features/drawings/picture_reader.h"
#include "import/features/drawings/shape_properties_reader.h"
#include "import/features/drawings/shape_reader.h"

namespace qn {

// The placement of a DrawingML object. wp:anchor and wp:inline each open a frame, which their graphic then describes.
class AnchorReader {
public:
    AnchorReader(const DrawingContext& context, FrameBuilder& frames, ObjectParts& parts);

    // The start handler of w:drawing.
    void BeginDrawing();

private:
    void OnAnchorOrInline();
    void ReadAnchorAttributes(OpenFrame& frame);
    void EndAnchor();
    void EndInline();
    PictureRecord TakePicture();

    void OnAnchorChild();
    void OnInlineChild();
    void ReadSimplePosition();
    void ReadWrap();
    void OnGraphicFrameLocks();
    void OnGraphicData();

    void ReadPosition();
    FrameAxis& PositionAxis();
    void OnPositionChild();
    void EndAlign();
    void EndPosOffset();

    const DrawingContext& context_;
    Parser& parser_;
    FrameBuilder& frames_;
    DocPrReader doc_pr_;
    ShapePropertiesReader properties_;
    PictureReader pictures_;
    ShapeReader shapes_;

    struct DrawingObjectState {
        bool uses_simple_position = false;
        bool is_shape = false;  // or a group
        ObjectLocks locks;
    };
    DrawingObjectState object_;

    // Of the wp:positionH or wp:positionV being read.
    bool position_is_horizontal_ = false;
    std::u16string position_text_;
};

}  // namespace qn
