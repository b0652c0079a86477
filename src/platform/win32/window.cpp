#include "platform/window.h"

#include <windows.h>

#include <stdexcept>

#include "platform/fault_guard.h"
#include "platform/win32/handles.h"

namespace qn::platform {
namespace {

HWND SystemWindow(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

PixelSize SizeOfRect(const RECT& rect) {
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

Dpi GetScreenDpi() {
    const auto screen = OpenScreen();
    if (!screen) return {};
    const Dpi dpi{GetDeviceCaps(screen.get(), LOGPIXELSX), GetDeviceCaps(screen.get(), LOGPIXELSY)};
    return dpi.x > 0 && dpi.y > 0 ? dpi : Dpi();
}

bool IsLiveWindow(WindowHandle window) {
    return IsWindow(SystemWindow(window));
}

std::intptr_t SendToWindow(WindowHandle window, std::uint32_t message, std::uintptr_t word, void* record) {
    LRESULT answer = 0;
    const auto send = [&] {
        answer = SendMessageA(SystemWindow(window), message, word, reinterpret_cast<LPARAM>(record));
    };
    if (!RunGuarded(send)) throw std::runtime_error("the host's window failed");
    return answer;
}

PixelSize MinimumWindowSize(WindowHandle window) {
    MINMAXINFO limits{};
    SendToWindow(window, WM_GETMINMAXINFO, 0, &limits);
    return {limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
}

WindowSizes GetWindowSizes(WindowHandle window) {
    RECT outer{};
    RECT client{};
    GetWindowRect(SystemWindow(window), &outer);
    GetClientRect(SystemWindow(window), &client);
    return {SizeOfRect(outer), SizeOfRect(client)};
}

void ResizeWindow(WindowHandle window, PixelSize size) {
    RunGuarded([&] {
        SetWindowPos(SystemWindow(window), nullptr, 0, 0, size.width, size.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

}  // namespace qn::platform
