/*
 * Brings the values of a section into ranges that the host accepts and builds the host's form of
 * it. Finalize does this for one record: it first adjusts the record's own fields, then derives
 * header, columns and borders from them. Sections keeps the records in document order and passes
 * settings for page numbers from one to the next. TakeHostSections finally hands over the host
 * forms and empties the list.
 */
#include "import/sections.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/numeric.h"
#include "import/features/settings.h"
#include "import/features/theme/theme.h"
#include "import/story.h"

namespace qn {
namespace {

// The host holds margins and distances in 16 bits.
constexpr std::int32_t kMaxMargin = std::numeric_limits<std::int16_t>::max();

// Treats two opposite margins as a pair: on a width of 12240, 1440 and 1440 stay, but 7000 and
// 6000 leave no room for text and both become 0. Negative margins count as 0. The sum is taken in
// 64 bits because two large margins would overflow 32.
void FitMargins(std::int32_t& first, std::int32_t& second, std::int32_t extent) {
    const bool leave_room = std::int64_t{std::max(first, 0)} + std::max(second, 0) < extent;
    first = leave_room ? std::clamp(first, 0, kMaxMargin) : 0;
    second = leave_room ? std::clamp(second, 0, kMaxMargin) : 0;
}

// A distance must stay within its half of the page. For a height of 15840 the limit is 7920: 720
// is kept, while 8000 gives way to the default, or to 0 on a page too low even for that.
std::int32_t FitDistance(std::int32_t distance, std::int32_t page_height) {
    const std::int32_t half_page = page_height / 2;
    if (distance < half_page) return std::min(distance, kMaxMargin);
    return SectionRecord::kDefaultDistance < half_page ? SectionRecord::kDefaultDistance : 0;
}

std::uint32_t HostFlagsOf(const SectionRecord& section) {
    using Header = HostSectionHeader;
    // The host flag used here only tells a new page from the same one, so a nextColumn section
    // goes out as continuous.
    const bool same_page = section.type == ST_SectionMark::continuous || section.type == ST_SectionMark::nextColumn;
    return (same_page ? Header::kContinuous : Header::kNewPage) |
           (section.orientation == ST_PageOrientation::portrait ? Header::kPortrait : Header::kLandscape) |
           (section.equal_columns || section.column_count == 1 ? Header::kEqualColumns : 0) |
           (section.restarts_page_numbers ? Header::kRestartPageNumbers : Header::kContinuePageNumbers);
}

HostSectionHeader HostHeaderOf(const SectionRecord& section) {
    // Narrowing relies on FitMargins and FitDistance having run on the record before.
    const auto narrow = [](std::int32_t length) { return Narrow<std::int16_t>(length); };
    return {.header_distance = narrow(section.header_distance),
            .first_header_distance = narrow(section.header_distance),
            .footer_distance = narrow(section.footer_distance),
            .first_footer_distance = narrow(section.footer_distance),
            .page_width = section.page_width,
            .page_height = section.page_height,
            .margins = {narrow(section.left_margin), narrow(section.top_margin), narrow(section.right_margin),
                        narrow(section.bottom_margin)},
            .flags = HostFlagsOf(section)};
}

void SetHostColumns(const SectionRecord& section, HostSection& host) {
    host.columns.count = Narrow<std::uint16_t>(section.column_count);
    // A single column needs no widths, spacings or separator.
    if (section.column_count == 1) return;

    if (section.column_separator) host.columns.separator = HostColumnBlock::kSeparatorLine;
    if (section.equal_columns) {
        host.columns.spacing = section.column_spacing;
        return;
    }
    for (const SectionRecord::Column& column : section.columns) {
        host.column_widths.push_back(column.width);
        host.column_spacings.push_back(column.spacing);
    }
    // Spacing lies between columns, so the last one's has no use: three columns give three widths
    // and two spacings. The list cannot be empty here, as Finalize takes the count of unequal
    // columns from the list itself and a count of 1 has already returned.
    host.column_spacings.pop_back();
}

std::uint32_t HostBorderOptionsOf(const SectionRecord& section, const Settings& settings) {
    using Block = HostBorderBlock;
    // With allPages neither of the two page bits is set.
    return (section.border_offset == ST_PageBorderOffset::text ? Block::kFromText : 0) |
           (settings.borders_surround_header ? Block::kSurroundsHeader : 0) |
           (settings.borders_surround_footer ? Block::kSurroundsFooter : 0) |
           (section.border_display == ST_PageBorderDisplay::firstPage ? Block::kFirstPageOnly : 0) |
           (section.border_display == ST_PageBorderDisplay::notFirstPage ? Block::kNotFirstPage : 0);
}

HostBorderBlock HostBordersOf(const SectionRecord& section, const Settings& settings, const Theme& theme) {
    HostBorderBlock block{.options = HostBorderOptionsOf(section, settings)};
    const auto set_side = [&theme](const std::optional<Border>& side, U16& width, U16& distance, U32& color) {
        const Border border = side.value_or(Border{});
        const Color theme_color = theme.GetThemeColor(border.theme_color);
        // A theme color wins over the border's own one unless it comes out as automatic. A side
        // that is not stated is written from a default Border.
        const Color shown = theme_color != kAutoColor ? theme_color : border.color;
        width = Saturate<std::uint16_t>(BorderWidthTwips(border, /*art_as_points=*/true));
        distance = Saturate<std::uint16_t>(border.space);
        color = shown <= kWhite ? shown : kHostAutoColor;
    };
    set_side(section.page_borders.left, block.widths.left, block.distances.left, block.colors.left);
    set_side(section.page_borders.top, block.widths.top, block.distances.top, block.colors.top);
    set_side(section.page_borders.right, block.widths.right, block.distances.right, block.colors.right);
    set_side(section.page_borders.bottom, block.widths.bottom, block.distances.bottom, block.colors.bottom);
    return block;
}

}  // namespace

// Must run once per record, after all its properties are read: a second run would append unequal
// column widths to the host's lists again. The fitting comes first because the host parts are
// built from the fitted fields.
void SectionRecord::Finalize(const Settings& settings, const Theme& theme) {
    FitMargins(left_margin, right_margin, page_width);
    FitMargins(top_margin, bottom_margin, page_height);
    header_distance = FitDistance(header_distance, page_height);
    footer_distance = FitDistance(footer_distance, page_height);
    if (!equal_columns) {
        // The columns actually read override the stated count: three announced with two usable
        // ones make two. With none usable, the section falls back to one column of equal width.
        column_count = std::max(Narrow<std::int32_t>(columns.size()), 1);
        equal_columns = columns.empty();
    }

    host.header = HostHeaderOf(*this);
    SetHostColumns(*this, host);
    host.borders = HostBordersOf(*this, settings, theme);
    host.title_page = title_page;
}

SectionRecord& Sections::NewSection() {
    // The host counts sections in 16 bits; failing here spares the memory for many more.
    current_ = Narrow<std::uint16_t>(records_.size() + 1) - 1U;
    SectionRecord& section = records_.emplace_back();
    // The start number carries over from the section before, but not the flag to restart, so a
    // section that states no start does not restart by this.
    if (current_ > 0) section.page_number_start = records_[current_ - 1].page_number_start;
    return section;
}

// Moves the host parts out and drops the records, so whatever else is needed from them must be
// read before.
std::vector<HostSection> Sections::TakeHostSections() {
    std::vector<HostSection> sections;
    sections.reserve(records_.size());
    for (SectionRecord& record : records_) sections.push_back(std::move(record.host));
    records_.clear();
    return sections;
}

// True for a paragraph of the main story that only ends a section and holds no text. The last
// section is excluded: its closing paragraph ends the body and breaks nothing.
bool Sections::IsBareSectionBreak(const Story& story) const {
    return story.IsMain() && !CurrentIsLast() && story.paragraph_key == Current().closing_paragraph_key &&
           !Current().closing_paragraph_has_text;
}

}  // namespace qn
