#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "platform/window.h"

namespace qn {

struct FrameRecord;

// Sizes text frames to their content. Only the host can lay text out, so without its window a frame just grows to
// hold its insets and border.
class FrameMeasurer {
public:
    // `window` is 0 for none.
    explicit FrameMeasurer(platform::WindowHandle window) : window_(window) {}

    // `document` is the frame's nested host document. Only the right and bottom edges move.
    void MeasureFrame(FrameRecord& frame, ByteView document);

private:
    class Fit;

    void AskHost(Fit& across, Fit& down, bool fits_text, ByteView document);

    platform::WindowHandle window_ = 0;
    platform::Dpi dpi_ = platform::GetScreenDpi();
    bool host_prepared_ = false;
};

}  // namespace qn
