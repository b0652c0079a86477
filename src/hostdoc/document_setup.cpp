/*
 * Works out the page, colour, title, location and default tab interval for an export. The host's
 * parameter record and the stored document are each turned into GivenValues, in which a missing
 * value has a recognisable mark. ReadPageSetup then merges the two value by value, host first, and
 * completes the page from the default head.
 */
#include "hostdoc/document_setup.h"

#include <algorithm>
#include <cstring>

#include "base/global_mem.h"
#include "hostdoc/document_reader.h"
#include "hostdoc/text/string_table.h"
#include "platform/address_space.h"
#include "qn_dox/filter.h"

namespace qn {
namespace {

// What one source says about the document.
struct GivenValues {
    // A margin of 0 is a real value, so -1 marks one that is not given. For width and height 0
    // does that.
    PageLayout page{.margins = {-1, -1, -1, -1}};
    std::uint32_t page_color = kHostNoColor;
    std::u16string title;
    std::u16string location;
};

PageLayout PageOf(const HostDocInfoHead& head) {
    const auto& margins = head.margins;
    return {head.page_width, head.page_height, {margins.left, margins.top, margins.right, margins.bottom}};
}

// Each field is chosen on its own, so a page can mix both sources: a width of 0 with a left margin
// of 0 takes the fallback's width but keeps the margin.
PageLayout FillGaps(const PageLayout& page, const PageLayout& fallback) {
    const auto size = [&](auto field) { return page.*field > 0 ? page.*field : fallback.*field; };
    const auto margin = [&](auto side) {
        return page.margins.*side >= 0 ? page.margins.*side : fallback.margins.*side;
    };
    using Sides = HostSides<std::int32_t>;
    return {size(&PageLayout::width),
            size(&PageLayout::height),
            {margin(&Sides::left), margin(&Sides::top), margin(&Sides::right), margin(&Sides::bottom)}};
}

std::u16string ReadTitleText(platform::GlobalHandle handle) {
    CGlobalMem block = CGlobalMem::Borrow(handle);
    // A block of one character or less can hold no more than a terminator.
    if (block.Size() <= sizeof(char16_t)) return {};
    return std::u16string(UpToTerminator(WideText(block.View())));
}

GivenValues GivenByHost(const void* host_params) {
    HostParamRecord record{};
    // The whole record must be readable before it is copied; otherwise the empty values let the
    // document's own take over.
    if (!host_params || platform::IsBadReadRange(host_params, sizeof record)) return {};
    std::memcpy(&record, host_params, sizeof record);
    return {.page = {record.page_width,
                     record.page_height,
                     {record.margin_left, record.margin_top, record.margin_right, record.margin_bottom}},
            .page_color = record.page_color,
            .title = (record.flags & QN_HOST_TITLE) != 0 ? ReadTitleText(record.title) : u"",
            .location = platform::ReadHostString(record.location).value_or(u"")};
}

GivenValues GivenByDocument(const HostDocument& document) {
    if (!document.doc_info) return {};
    const DocInfoView& info = *document.doc_info;
    return {PageOf(info.head), info.head.page_color, info.title, info.location};
}

// The host keeps no interval. It spells the default stops out in each format, so a format without stops tells that
// they are switched off.
std::int32_t DefaultTabInterval(const HostTextBlock& first_block) {
    const auto has_no_stops = [](const HostParaFormat& format) { return format.tabs.front().EndsRow(); };
    const auto& formats = first_block.para_formats;
    // With fewer than two formats the usual interval is kept, even if the one present has no
    // stops.
    return formats.size() >= 2 && std::ranges::any_of(formats, has_no_stops) ? 0 : kHostDefaultTabInterval;
}

}  // namespace

DocumentSetup ReadPageSetup(const HostDocument& document, const void* host_params) {
    const GivenValues host = GivenByHost(host_params);
    const GivenValues stored = GivenByDocument(document);
    // The order is what gives the host precedence: its gaps are filled from the document, and
    // CompletePage fills from the defaults what both leave open.
    return {.page = CompletePage(FillGaps(host.page, stored.page), PageOf(kDefaultDocInfoHead)),
            .page_color = FillColorOf(host.page_color != kHostNoColor ? host.page_color : stored.page_color),
            .title = host.title.empty() ? stored.title : host.title,
            .location = ParseLocation(host.location.empty() ? stored.location : host.location, LocationUse::folder),
            .default_tab_interval = DefaultTabInterval(document.blocks.front())};
}

PageLayout CompletePage(PageLayout page, const PageLayout& fallback) {
    page = FillGaps(page, fallback);
    auto& margins = page.margins;
    // Must follow the filling, since a given width can clash with margins from the fallback. Width
    // 5000 with margins 3000 and 2000 leaves no room, so both become 0 and the text gets all 5000.
    // Top and bottom are judged separately.
    if (page.width <= margins.left + margins.right) margins.left = margins.right = 0;
    if (page.height <= margins.top + margins.bottom) margins.top = margins.bottom = 0;
    return page;
}

std::optional<Color> FillColorOf(std::uint32_t host_color) {
    switch (host_color) {
    case kHostAutoColor:
    case kHostNoBackground:
    case kHostNoColor:
    case kAutoColor: return std::nullopt;
    default: return host_color & kWhite;
    }
}

}  // namespace qn
