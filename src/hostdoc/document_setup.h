#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/color.h"
#include "base/location.h"
#include "hostdoc/records/format_records.h"

namespace qn {

struct HostDocument;

// A page and its margins, which always leave room for text.
struct PageLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    HostSides<std::int32_t> margins;

    std::int32_t TextWidth() const { return width - margins.left - margins.right; }
};

// What an export knows about the document as a whole.
struct DocumentSetup {
    PageLayout page;
    std::optional<Color> page_color;
    std::u16string title;
    LocationInfo location;  // the folder that links are relative to
    std::int32_t default_tab_interval = 0;
};

// Each value is the first that is given by the host's parameter record, the document and the defaults. A record that
// is null or not wholly readable counts as absent.
DocumentSetup ReadPageSetup(const HostDocument& document, const void* host_params);

// `page` with the values of `fallback` for those that it does not give: a size not above 0, a negative margin.
PageLayout CompletePage(PageLayout page, const PageLayout& fallback);

// Nothing for the values that stand for no colour.
std::optional<Color> FillColorOf(std::uint32_t host_color);

}  // namespace qn
