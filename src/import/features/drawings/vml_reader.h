#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "import/features/drawings/drawing_context.h"
#include "import/features/drawings/frame_builder.h"
#include "import/parser.h"
#include "import/repetition_budget.h"

namespace qn {

class ObjectParts;

// VML shapes, shape types, groups, images and text boxes.
class VmlReader {
public:
    VmlReader(const DrawingContext& context, FrameBuilder& frames, ObjectParts& parts)
        : context_(context), parser_(context.parser), frames_(frames), parts_(parts) {}

    // For the children of w:object: single shapes and shape types. False for any other element.
    bool OnSimpleShape();

    // For the children of w:pict.
    void OnVmlShape();

private:
    struct ImageReference {
        std::u16string id;
        std::u16string href;
    };

    void BeginVmlShape(ShapeType type);
    void BeginVmlGroup();
    void OnVmlGroupChild();
    ImageReference ReadShapeAttributes();
    void DescendIntoFrame(ElementHandler children);

    void BeginShapeType();
    void EndShapeType();
    void ApplyShapeType(std::u16string_view reference, OpenFrame& shape);

    void OnVmlShapeChild();
    void ReadWrap();

    void OnVmlFill();
    void OnVmlImageData();
    void BeginVmlImage();
    void ReadImageAttribute(ImageReference& image);
    void SetImage(const ImageReference& image);
    std::optional<PictureRecord> ResolveImage(const ImageReference& image);

    void BeginStandaloneTextBox();
    void BeginVmlTextBox();
    void ReadTextBoxAttributes();

    const DrawingContext& context_;
    Parser& parser_;
    FrameBuilder& frames_;
    ObjectParts& parts_;
    std::unordered_map<std::uint32_t, OpenFrame> shape_types_;  // by the name index of their id
    RepetitionBudget repeated_text_boxes_{16};
};

}  // namespace qn
