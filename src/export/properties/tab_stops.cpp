#include "export/properties/tab_stops.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/vocabulary/values.h"

namespace qn {
namespace {

struct TabStop {
    ST_TabJc alignment = ST_TabJc::left;
    std::int32_t position = 0;

    bool operator==(const TabStop&) const = default;
};

// The host's left and right are those of the page; the package's follow the paragraph's direction.
ST_TabJc TabAlignment(HostTabKind kind, bool right_to_left) {
    switch (kind) {
    case HostTabKind::left: return right_to_left ? ST_TabJc::right : ST_TabJc::left;
    case HostTabKind::right: return right_to_left ? ST_TabJc::left : ST_TabJc::right;
    case HostTabKind::center: return ST_TabJc::center;
    case HostTabKind::decimal: return ST_TabJc::decimal;
    default: return ST_TabJc::left;
    }
}

// Where the line of a paragraph ends for its stops, in twips.
struct LineEnds {
    std::optional<std::int32_t> right_margin;  // where a stop at the right margin is written; none to leave it out
    std::optional<std::int32_t> pull_limit;    // the first stop from one short of here on is written one short
};

// The stops of a paragraph format in the terms of the package.
class TabStops {
public:
    TabStops() = default;

    // A stop at the right margin is the last of its row.
    TabStops(const HostParaFormat& format, const LineEnds& ends) {
        const bool right_to_left = (format.flags & HostParaFormat::kRightToLeft) != 0;
        bool pulls = ends.pull_limit.has_value();
        const std::int32_t limit = ends.pull_limit.value_or(0);
        for (const HostTab& tab : format.tabs) {
            if (tab.EndsRow()) break;
            if (tab.kind == HostTabKind::rightMargin) {
                const ST_TabJc alignment = TabAlignment(HostTabKind::right, right_to_left);
                if (ends.right_margin) {
                    stops_[count_++] = {alignment, std::max(*ends.right_margin, 0)};
                    ends_at_margin_ = true;
                }
                break;
            }
            std::int32_t position = tab.position;
            // The import pulls the first stop that reaches the end of a header's line back inside it.
            if (pulls && position >= limit - 1 && position > format.left_indent) {
                position = limit - 1;
                pulls = false;
            }
            stops_[count_++] = {TabAlignment(tab.kind, right_to_left), position};
        }
    }

    const TabStop* begin() const { return stops_.data(); }
    const TabStop* end() const { return stops_.data() + count_; }

    // The import fills a row up with stops at every multiple of the default interval after its last one, unless the
    // row is full, ends at the margin or aligns a cell on a decimal stop. The package always gives the same interval,
    // so only a row that it would leave as it is reads back the same; the host keeps no interval of its own.
    bool GainsDefaultStops(bool in_table_cell) const {
        if (count_ == stops_.size() || ends_at_margin_) return false;
        if (count_ == 0) return true;  // it reads back as the whole default row
        if (in_table_cell && stops_.front().alignment == ST_TabJc::decimal) return false;
        const std::int32_t next =
            ((stops_[count_ - 1].position + kMinimumDefaultTabGap) / kHostDefaultTabInterval + 1) *
            kHostDefaultTabInterval;
        return next < HostTab::kUnusedPosition;
    }

    bool Has(const TabStop& stop) const { return std::find(begin(), end(), stop) != end(); }
    bool HasStopAt(std::int32_t position) const {
        return std::ranges::find(*this, position, &TabStop::position) != end();
    }

private:
    std::array<TabStop, kHostTabCount> stops_{};
    std::size_t count_ = 0;
    bool ends_at_margin_ = false;
};

}  // namespace

void WriteTabs(CXmlNode pPr, const HostParaFormat& format, const ParagraphContext& context) {
    LineEnds ends;
    // The margin is that of the paragraph, inside its right indent.
    if (context.style && context.text_width) ends.right_margin = *context.text_width - format.right_indent;
    if (context.header_footer_width.value_or(0) > 0)
        ends.pull_limit = *context.header_footer_width - format.right_indent;
    const TabStops stops(format, ends);
    if (context.stops_end_early && stops.GainsDefaultStops(context.in_table_cell)) *context.stops_end_early = true;
    const TabStops inherited = context.style ? TabStops(context.style->record.paragraph, {}) : TabStops();

    CXmlNode tabs;
    const auto write_tab = [&](ST_TabJc alignment, std::int32_t position) {
        if (!tabs) tabs = pPr.AddChild(Element::tabs);
        tabs.AddVal(Element::tab, alignment).SetAttr(Attribute::pos, position);
    };
    for (const TabStop& stop : stops) {
        if (!inherited.Has(stop)) write_tab(stop.alignment, stop.position);
    }
    // Clearing goes by position alone, so it would take the paragraph's own stop there away too.
    for (const TabStop& stop : inherited) {
        if (!stops.HasStopAt(stop.position)) write_tab(ST_TabJc::clear, stop.position);
    }
}

}  // namespace qn
