/*
 * Lays given sides over older ones and turns widths and borders into twips, saturating computed
 * results that do not fit 32 bits.
 */
#include "import/properties/property_records.h"

#include "base/border_style.h"
#include "base/numeric.h"
#include "base/units.h"

namespace qn {

void BorderSet::Merge(const BorderSet& over) {
    // A given border replaces the old one even when its style is none, so it can remove a line.
    Overlay(top, over.top);
    Overlay(left, over.left);
    Overlay(bottom, over.bottom);
    Overlay(right, over.right);
    Overlay(inside_h, over.inside_h);
    Overlay(inside_v, over.inside_v);
}

void CellMargins::Merge(const CellMargins& over) {
    Overlay(left, over.left);
    Overlay(top, over.top);
    Overlay(right, over.right);
    Overlay(bottom, over.bottom);
}

std::int32_t ResolveWidthTwips(WidthSpec width, std::int32_t total) {
    switch (width.type) {
    case ST_TblWidth::dxa: return width.value;
    case ST_TblWidth::pct:
        // Adding half the divisor rounds to the nearest twip: 2500 fiftieths of a percent of 101
        // are 50.5, which gives 51.
        return Saturate<std::int32_t>((std::int64_t{total} * width.value + kHundredPercent / 2) / kHundredPercent);
    default: return 0;
    }
}

std::int32_t BorderWidthTwips(const Border& border, bool art_as_points) {
    constexpr std::int32_t kHairline = 15;
    const std::int64_t width = border.width;
    const auto measure = [width](std::int64_t twips, std::int32_t without_width) {
        return width == 0 ? without_width : Saturate<std::int32_t>(twips);
    };

    if (!border.IsDrawn()) return 0;
    switch (border.style) {
    // The width is that of one line: at 8, or 1 point, a double border takes 40 twips. Without a
    // width it takes two hairlines, 30.
    case ST_Border::double_: return measure(EighthPointsToTwips(2 * width), 2 * kHairline);
    case ST_Border::thick: return measure(EighthPointsToTwips(2 * width), kHairline);
    case ST_Border::triple: return measure(EighthPointsToTwips(3 * width), 3 * kHairline);
    default:
        const bool in_points = art_as_points && !IsLineBorderStyle(border.style);
        return measure(in_points ? width * kTwipsPerPoint : EighthPointsToTwips(width), kHairline);
    }
}

}  // namespace qn
