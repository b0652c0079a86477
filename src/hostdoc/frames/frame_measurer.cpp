#include "hostdoc/frames/frame_measurer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/global_mem.h"
#include "base/numeric.h"
#include "base/units.h"
#include "hostdoc/frames/frame.h"
#include "hostdoc/records/document_records.h"

namespace qn {
namespace {

// The host's private window messages, and the words that go with them.
constexpr std::uint32_t kPrepareMessage = 0x491;
constexpr std::uintptr_t kPrepareForFrames = 16;
constexpr std::uint32_t kLoadMessage = 0x800;
constexpr std::uint32_t kMinimumSizeMessage = 0x774;
constexpr std::uint32_t kExtentMessage = 0x514;
constexpr std::uint32_t kLayoutMessage = 0x515;
constexpr std::uintptr_t kLayoutAtWidth = 21;
constexpr std::uintptr_t kLayoutReset = 11;

struct FrameMeasureRequest {
    U16 version = kHostDocumentVersion;
    U64 unset = ~std::uint64_t{0};
    Reserved<8> reserved1{};
    U64 document;
    Reserved<8> reserved2{};
    U16 format = 10;
    Reserved<36> reserved3{};
};
static_assert(sizeof(FrameMeasureRequest) == 72);

using HostRect = HostSides<std::int32_t>;

struct TwipsSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

TwipsSize MinimumContentSize(platform::WindowHandle window, platform::Dpi dpi) {
    TwipsSize size;
    if (platform::SendToWindow(window, kMinimumSizeMessage, 0, &size) != 0) return size;
    const platform::PixelSize pixels = platform::MinimumWindowSize(window);
    if (pixels.width > 0) size.width = MulDiv(pixels.width, kTwipsPerInch, dpi.x);
    if (pixels.height > 0) size.height = MulDiv(pixels.height, kTwipsPerInch, dpi.y);
    return size;
}

std::optional<Edges> ContentExtent(platform::WindowHandle window, const CGlobalMem& document) {
    HostRect rect;
    const auto handle = reinterpret_cast<std::uintptr_t>(document.Handle());
    if (static_cast<std::uint16_t>(platform::SendToWindow(window, kExtentMessage, handle, &rect)) == 0) {
        return std::nullopt;
    }
    return Edges{rect.left, rect.top, rect.right, rect.bottom};
}

// Gives the window's client area a width for as long as it lives.
class ClientWidthOverride {
public:
    ClientWidthOverride(platform::WindowHandle window, std::int32_t pixels)
        : window_(window), before_(platform::GetWindowSizes(window)) {
        const std::int64_t width = std::int64_t{before_.outer.width} - before_.client_area.width + pixels;
        platform::ResizeWindow(window_, {Saturate<std::int32_t>(width), before_.outer.height});
    }
    ClientWidthOverride(const ClientWidthOverride&) = delete;
    ClientWidthOverride& operator=(const ClientWidthOverride&) = delete;
    ~ClientWidthOverride() { platform::ResizeWindow(window_, before_.outer); }

private:
    platform::WindowHandle window_ = 0;
    platform::WindowSizes before_;
};

std::optional<Edges> ContentExtentAtWidth(platform::WindowHandle window, const CGlobalMem& document,
                                          std::int32_t pixels) {
    const ClientWidthOverride width(window, pixels);
    HostRect rect{pixels, 0, pixels, 0};
    if (platform::SendToWindow(window, kLayoutMessage, kLayoutAtWidth, &rect) == 0) return std::nullopt;
    const std::optional<Edges> extent = ContentExtent(window, document);
    rect = {};
    platform::SendToWindow(window, kLayoutMessage, kLayoutReset, &rect);
    return extent;
}

}  // namespace

// One dimension of a frame: the room that its text has, and the change that is still to be made to it.
class FrameMeasurer::Fit {
public:
    Fit(std::int64_t room, std::int64_t& edge, std::int64_t& wrap_distance)
        : room_(std::max<std::int64_t>(room, 0)), change_(room_ - room), edge_(edge), wrap_distance_(wrap_distance) {}

    std::int64_t Room() const { return room_; }

    void AllowAtLeast(std::int64_t content) { change_ += std::max<std::int64_t>(content - room_ + 1, 0); }

    void Match(std::int64_t content) {
        if (content != room_) change_ = content - room_ + 1;
    }

    // The wrap distance absorbs the change, so that the text around the frame stays where it is.
    void Apply() {
        const std::int64_t change = std::exchange(change_, 0);
        room_ += change;
        edge_ += change;
        if (change > 0 || (change < 0 && wrap_distance_ > 0)) {
            wrap_distance_ = std::max<std::int64_t>(wrap_distance_ - change, 0);
        }
    }

private:
    std::int64_t room_ = 0;
    std::int64_t change_ = 0;
    std::int64_t& edge_;
    std::int64_t& wrap_distance_;
};

void FrameMeasurer::MeasureFrame(FrameRecord& frame, ByteView document) {
    // The host keeps at least a pixel on each side for the border.
    const std::int64_t border = frame.stroked ? frame.border_width : 0;
    const std::int64_t allowance = std::max<std::int64_t>(2 * kTwipsPerInch / dpi_.x, 2 * border);
    Fit across(frame.extents.Width() - frame.insets.left - frame.insets.right - allowance, frame.extents.right,
               frame.wrap_distances.right);
    Fit down(frame.extents.Height() - frame.insets.top - frame.insets.bottom - allowance, frame.extents.bottom,
             frame.wrap_distances.bottom);
    if (window_ != 0) {
        try {
            AskHost(across, down, frame.fits_text, document);
        } catch (...) {  // NOLINT(bugprone-empty-catch)
            // A frame of the wrong size is better than no document.
        }
    }
    across.Apply();
    down.Apply();
}

void FrameMeasurer::AskHost(Fit& across, Fit& down, bool fits_text, ByteView document) {
    CGlobalMem shared = CGlobalMem::CopyOf(document);
    if (!std::exchange(host_prepared_, true)) {
        platform::SendToWindow(window_, kPrepareMessage, kPrepareForFrames, nullptr);
    }
    FrameMeasureRequest request;
    request.document = reinterpret_cast<std::uintptr_t>(shared.Lock().data());
    if (platform::SendToWindow(window_, kLoadMessage, 0, &request) == 0) return;

    const bool too_narrow = across.Room() == 0;
    const TwipsSize minimum = MinimumContentSize(window_, dpi_);
    across.AllowAtLeast(minimum.width);
    down.AllowAtLeast(minimum.height);
    if (!too_narrow && !fits_text) return;

    across.Apply();
    down.Apply();
    if (too_narrow) {
        if (const auto extent = ContentExtent(window_, shared)) {
            across.Match(extent->Width());
            down.Match(extent->Height());
        }
    } else {
        const std::int32_t pixels = MulDiv(dpi_.x, Saturate<std::int32_t>(across.Room()), kTwipsPerInch) + 1;
        if (const auto extent = ContentExtentAtWidth(window_, shared, pixels)) down.Match(extent->Height());
    }
}

}  // namespace qn
