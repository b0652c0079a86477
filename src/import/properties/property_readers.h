#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "import/parser.h"
#include "import/properties/property_records.h"

namespace qn {

// Whether a property is stated on the spot or in a style or a list level. A few odd values are taken differently.
enum class PropertyUse : std::uint8_t { direct, recorded };

// An unsigned measure that is too large for 32 signed bits reads as negative. This makes it the largest one instead.
constexpr std::optional<std::int32_t> Unwrapped(std::optional<std::int32_t> measure) {
    return measure.value_or(0) < 0 ? std::numeric_limits<std::int32_t>::max() : measure;
}

// Each reads the attributes of the element that is starting.
Border ReadBorder(AttributeIterator& attributes);
WidthSpec ReadTableWidth(AttributeIterator& attributes);
std::int32_t ReadDxaWidth(AttributeIterator& attributes);  // 0 for a width that is not in twips

// A w:shd that states nothing resets the shading when it is direct, and is passed over when it is recorded.
std::optional<Shading> ReadShading(AttributeIterator& attributes, PropertyUse use);
inline Shading ReadShading(AttributeIterator& attributes) {
    return *ReadShading(attributes, PropertyUse::direct);
}

// Takes the current attribute when it is w:themeColor, w:themeShade or w:themeTint, and says whether it was.
bool ReadThemeColorAttribute(AttributeIterator& attributes, ThemeColorRef& color);

// Reads the elements that have a child for each side. The sides that are given replace those of the target, which must
// stay in place until the element ends.
class SideGroupReader {
public:
    explicit SideGroupReader(Parser& parser) : parser_(parser) {}

    void ReadBorders(BorderSet& target, ElementHandler end = {});    // w:pBdr, w:tblBorders, w:tcBorders
    void ReadMargins(CellMargins& target, ElementHandler end = {});  // w:tblCellMar, w:tcMar

private:
    void OnBorderGroupChild();
    void OnCellMarginChild();

    Parser& parser_;
    BorderSet* borders_ = nullptr;
    CellMargins* margins_ = nullptr;
};

}  // namespace qn
