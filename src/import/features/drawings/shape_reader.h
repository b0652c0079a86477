#pragma once

#include "import/features/drawings/drawing_context.h"

namespace qn {

class DocPrReader;
class FrameBuilder;
class PictureReader;
class ShapePropertiesReader;

// DrawingML shapes, their text boxes, and groups.
class ShapeReader {
public:
    ShapeReader(const DrawingContext& context, FrameBuilder& frames, DocPrReader& doc_pr,
                ShapePropertiesReader& properties, PictureReader& pictures)
        : parser_(context.parser), frames_(frames), doc_pr_(doc_pr), properties_(properties), pictures_(pictures) {}

    // For the children of the a:graphicData of a shape and of a group, which describe the current frame.
    void BeginShape();
    void OnGroupRoot();

private:
    void OnShapeChild();
    void OnShapePropertiesChild();
    void ReadShapeKind();
    void ReadBodyProperties();
    void OnBodyPrChild();

    void OnGroupShapeChild();
    void BeginMemberShape();
    void EndMemberShape();

    Parser& parser_;
    FrameBuilder& frames_;
    DocPrReader& doc_pr_;
    ShapePropertiesReader& properties_;
    PictureReader& pictures_;
};

}  // namespace qn
