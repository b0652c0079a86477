/*
 * Turns a cell's collected properties and its surroundings into the format the host takes: four
 * borders with paddings, shading, alignment and a least row height. For each side,
 * ResolveCellFormat describes where it lies, and ChooseBorder then asks the cell itself, the
 * style's bands, the table and last the style's own table borders. Nothing is kept between calls,
 * so cells can be resolved in any order.
 */
#include "import/features/tables/cell_format.h"

#include <algorithm>
#include <cstdlib>

#include "hostdoc/records/host_length.h"
#include "import/features/styles/style_record.h"
#include "import/features/tables/table_props.h"
#include "import/features/theme/theme.h"

namespace qn {
namespace {

using BorderPlace = std::optional<Border> BorderSet::*;

constexpr std::uint32_t kRowBands =
    cnf_style::kOddHBand | cnf_style::kEvenHBand | cnf_style::kFirstRow | cnf_style::kLastRow;
constexpr std::uint32_t kColumnBands =
    cnf_style::kOddVBand | cnf_style::kEvenVBand | cnf_style::kFirstColumn | cnf_style::kLastColumn;

// One side of a cell. Where it lies inside the table or inside a band, their inside border stands for it.
struct Side {
    BorderPlace own = nullptr;
    BorderPlace inside = nullptr;
    bool at_edge = false;
    std::uint32_t inside_bands = 0;  // cnf_style
};

// A row band runs across the cell, so a side between two columns is inside it. A column stripe
// contains the side only if it holds the neighbour too: with stripes of 2 columns, the left side
// of the second cell is inside, its right side is not. At the table's edge no band counts as
// inside.
Side VerticalSide(BorderPlace own, bool at_edge, bool inside_stripe) {
    const std::uint32_t stripes = inside_stripe ? cnf_style::kOddVBand | cnf_style::kEvenVBand : 0;
    return {own, &BorderSet::inside_v, at_edge, at_edge ? 0 : kRowBands | stripes};
}

Side HorizontalSide(BorderPlace own, bool at_edge, bool inside_stripe) {
    const std::uint32_t stripes = inside_stripe ? cnf_style::kOddHBand | cnf_style::kEvenHBand : 0;
    return {own, &BorderSet::inside_h, at_edge, at_edge ? 0 : kColumnBands | stripes};
}

const Border* Given(const BorderSet& borders, BorderPlace place) {
    const std::optional<Border>& border = borders.*place;
    return border ? &*border : nullptr;
}

// That of the last of the cell's bands that gives one.
const Border* BandBorder(const StyleRecord& style, std::uint32_t bands, const Side& side) {
    for (auto band = kConditionalStyleOrder.rbegin(); band != kConditionalStyleOrder.rend(); ++band) {
        const auto* properties = (bands & band->bit) != 0 ? style.Band(band->band) : nullptr;
        if (properties == nullptr || !properties->cell.borders) continue;
        const BorderPlace place = (side.inside_bands & band->bit) != 0 ? side.inside : side.own;
        // A band whose borders leave this side out does not end the search; the next one down is
        // asked.
        if (const Border* border = Given(*properties->cell.borders, place)) return border;
    }
    return nullptr;
}

const Border* ChooseBorder(const CTblCellProps& cell, const CellSurroundings& around, const Side& side) {
    // An own border of "none" is still found here, so it passes over the bands and goes straight
    // to the table's borders.
    const Border* border = Given(cell.borders, side.own);
    if (border == nullptr && around.style != nullptr) border = BandBorder(*around.style, cell.bands, side);
    // "none" leaves the side to the table; it takes "nil" to remove the table's border.
    if (border != nullptr && border->style != ST_Border::none) return border;

    const BorderPlace place = side.at_edge ? side.own : side.inside;
    border = Given(around.table.borders, place);
    return border != nullptr ? border : Given(around.style_borders, place);
}

CellSide ResolveBorder(const CTblCellProps& cell, const CellSurroundings& around, const Side& side) {
    CellSide resolved;
    const Border* border = ChooseBorder(cell, around, side);
    if (border != nullptr) resolved.border_width = HostLength(BorderWidthTwips(*border));
    // Keeps a null border from being dereferenced below, which relies on a new CellSide having
    // width 0.
    if (resolved.border_width == 0) return resolved;

    // A theme color wins over the border's plain one; when both are automatic, the side keeps its
    // default color.
    Color color = around.theme.GetThemeColor(border->theme_color);
    if (color == kAutoColor) color = border->color;
    if (color != kAutoColor) resolved.border_color = color;
    return resolved;
}

}  // namespace

CellFormat ResolveCellFormat(const CTblCellProps& cell, const CellSurroundings& around) {
    const HostSides<bool>& edge = around.at_edge;
    const std::int32_t column = cell.place_in_band;
    const std::int32_t row = around.place_in_row_band;

    CellFormat format;
    // The names bind in the order in which HostSides declares its members, so a reordering there
    // would silently swap sides.
    auto& [left, top, right, bottom] = format.sides;
    left = ResolveBorder(cell, around, VerticalSide(&BorderSet::left, edge.left, column > 1));
    right = ResolveBorder(cell, around,
                          VerticalSide(&BorderSet::right, edge.right, column < around.table.column_band_size));
    top = ResolveBorder(cell, around, HorizontalSide(&BorderSet::top, edge.top, row > 1));
    bottom =
        ResolveBorder(cell, around, HorizontalSide(&BorderSet::bottom, edge.bottom, row < around.table.row_band_size));

    // A margin is measured from the cell's edge, the host's left and right paddings from the inside of the border.
    left.padding = HostLength(std::int64_t{cell.margins.left.value_or(0)} - left.border_width);
    // With a margin of 108 and a border of 8 the padding is 100. The 64-bit subtraction cannot
    // overflow before HostLength takes the result.
    right.padding = HostLength(std::int64_t{cell.margins.right.value_or(0)} - right.border_width);
    top.padding = HostLength(cell.margins.top.value_or(0));
    bottom.padding = HostLength(cell.margins.bottom.value_or(0));

    if (cell.shading) format.shading = around.theme.ResolveShadingColor(*cell.shading, kHostNoBackground);
    format.vertical_alignment = cell.vertical_alignment;
    // The host knows only a least height.
    format.min_row_height = HostLength(std::abs(std::int64_t{around.row_height}));
    return format;
}

}  // namespace qn
