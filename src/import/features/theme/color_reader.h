#pragma once

#include "import/features/theme/theme.h"
#include "import/parser.h"

namespace qn {

// The kind of the fill element that is starting; FillKind::unknown for any other element.
FillKind FillKindOf(const Parser& parser);

// A line cannot be filled with a picture or like its group.
constexpr bool IsLineFill(FillKind kind) {
    return kind != FillKind::unknown && kind != FillKind::blipFill && kind != FillKind::grpFill;
}

// Reads DrawingML colours. Each call is made at the start of an element; its target must stay in place until `end`.
class ColorReader {
public:
    ColorReader(Parser& parser, const Theme& theme) : parser_(parser), theme_(theme) {}

    // For an element that holds a colour, such as a:solidFill or a:fillRef.
    void ReadColor(CHslColor& target, ElementHandler end = {});

    // For the children of a shape's own a:ln.
    void ReadLineFill(ShapeFill& target, ElementHandler end = {});

private:
    void OnColorChoice();
    void OnColorTransform();
    void OnShapeLineChild();

    Parser& parser_;
    const Theme& theme_;
    CHslColor* color_ = nullptr;
    ShapeFill* line_fill_ = nullptr;
};

}  // namespace qn
