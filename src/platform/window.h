#pragma once

#include <cstdint>

namespace qn::platform {

using WindowHandle = std::uint64_t;

struct Dpi {
    std::int32_t x = 96;
    std::int32_t y = 96;
};

struct PixelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct WindowSizes {
    PixelSize outer;
    PixelSize client_area;
};

// Never 0.
Dpi GetScreenDpi();

bool IsLiveWindow(WindowHandle window);

// Waits for the window's answer; a window that is gone answers 0.
std::intptr_t SendToWindow(WindowHandle window, std::uint32_t message, std::uintptr_t word, void* record);

// The smallest size to which the window lets itself be resized.
PixelSize MinimumWindowSize(WindowHandle window);

WindowSizes GetWindowSizes(WindowHandle window);

// Neither moves, raises nor activates the window.
void ResizeWindow(WindowHandle window, PixelSize size);

}  // namespace qn::platform
