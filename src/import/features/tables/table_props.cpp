/*
 * Lays stated table, row and cell properties over the ones already in force, bringing some into
 * the range or form that the host can show. Apply may run several times on one object, for
 * instance for a style and then for direct properties, so the order of the calls decides which
 * value wins. Merge requests are the exception, as they add up.
 */
#include "import/features/tables/table_props.h"

#include <algorithm>

#include "import/properties/table_properties.h"

namespace qn {
namespace {

constexpr std::int32_t kMaxBandSize = 3;

// A stated 5 becomes 3 and a negative size 0, which TableBands takes as no bands. Without a stated
// size the old one stays.
void ApplyBandSize(std::int32_t& size, std::optional<std::int32_t> stated) {
    if (stated) size = std::clamp(*stated, 0, kMaxBandSize);
}

// Nothing is cleared here, so a restart from one source and a continuation from another are both
// kept. An absent value equals neither and changes nothing.
void ApplyMerge(MergeRequest& request, std::optional<ST_Merge> stated) {
    request.restart |= stated == ST_Merge::restart;
    request.continues |= stated == ST_Merge::continue_;
}

HostVerticalAlignment HostAlignmentOf(std::optional<ST_VerticalJc> alignment) {
    if (alignment == ST_VerticalJc::bottom) return HostVerticalAlignment::bottom;
    return alignment == ST_VerticalJc::center ? HostVerticalAlignment::center : HostVerticalAlignment::top;
}

}  // namespace

void CTblProps::Apply(const TableProperties& stated, std::int32_t text_width) {
    Overlay(look, stated.look);
    Overlay(right_to_left, stated.right_to_left);
    ApplyBandSize(column_band_size, stated.column_band_size);
    ApplyBandSize(row_band_size, stated.row_band_size);
    Overlay(indent, stated.indent);
    Overlay(alignment, stated.alignment);
    // A stated automatic width gives 0, which replaces an earlier width and falls back to that of
    // the grid.
    if (stated.width) width = PreferredTwips(*stated.width, text_width);
    if (stated.cell_margins) cell_margins.Merge(*stated.cell_margins);
}

void CTblRowProps::Apply(const RowProperties& stated) {
    Overlay(alignment, stated.alignment);
    Overlay(width_before, stated.width_before);
    if (stated.grid_before) grid_before = std::max(*stated.grid_before, 0);
    Overlay(height, stated.height);
    Overlay(cannot_split, stated.cannot_split);
    Overlay(is_header, stated.header_row);
}

void CTblCellProps::Apply(const CellProperties& stated) {
    Overlay(width, stated.width);
    if (stated.margins) margins.Merge(*stated.margins);
    Overlay(shading, stated.shading);
    Overlay(grid_span, stated.grid_span);
    if (stated.vertical_alignment) vertical_alignment = HostAlignmentOf(*stated.vertical_alignment);
    ApplyMerge(horizontal, stated.horizontal_merge);
    ApplyMerge(vertical, stated.vertical_merge);
}

std::int32_t PreferredTwips(WidthSpec width, std::int32_t total) {
    return width.value > 0 ? ResolveWidthTwips(width, total) : 0;
}

}  // namespace qn
