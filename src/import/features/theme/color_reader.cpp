#include "import/features/theme/color_reader.h"

namespace qn {

FillKind FillKindOf(const Parser& parser) {
    switch (parser.NameIn(Namespace::a)) {
    case Element::noFill: return FillKind::noFill;
    case Element::solidFill: return FillKind::solidFill;
    case Element::gradFill: return FillKind::gradFill;
    case Element::pattFill: return FillKind::pattFill;
    case Element::blipFill: return FillKind::blipFill;
    case Element::grpFill: return FillKind::grpFill;
    default: return FillKind::unknown;
    }
}

void ColorReader::ReadColor(CHslColor& target, ElementHandler end) {
    color_ = &target;
    parser_.Descend(Bind<&ColorReader::OnColorChoice>(this), end);
}

void ColorReader::ReadLineFill(ShapeFill& target, ElementHandler end) {
    line_fill_ = &target;
    parser_.Descend(Bind<&ColorReader::OnShapeLineChild>(this), end);
}

void ColorReader::OnColorChoice() {
    if (const auto choice = ReadColorChoice(parser_)) {
        theme_.ApplyColorChoice(*choice, CHslColor{}, *color_);
        parser_.Descend(Bind<&ColorReader::OnColorTransform>(this));
    }
}

void ColorReader::OnColorTransform() {
    ApplyColorTransform(parser_, *color_);
}

void ColorReader::OnShapeLineChild() {
    const FillKind kind = FillKindOf(parser_);
    if (!IsLineFill(kind)) return;
    line_fill_->kind = kind;
    if (kind == FillKind::solidFill) {
        line_fill_->color = {};
        ReadColor(line_fill_->color);
    }
}

}  // namespace qn
