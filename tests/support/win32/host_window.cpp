/*
 * Makes a real Win32 window that plays the host: its window procedure finds the HostWindow through
 * the window's user data and hands it size changes and messages to answer.
 */
#include "support/host_window.h"

#include <windows.h>

#include <stdexcept>

namespace qn::test {
namespace {

LRESULT CALLBACK OnMessage(HWND window, UINT message, WPARAM word, LPARAM parameter) {
    const auto* const host = reinterpret_cast<const HostWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    auto* const record = reinterpret_cast<void*>(parameter);
    // This message already arrives while CreateWindowA runs, before the host pointer is stored, so
    // it is handled without one. The rectangle comes first in the record whichever form the
    // message takes.
    if (message == WM_NCCALCSIZE) {
        auto& area = *static_cast<RECT*>(record);
        area.right -= HostWindow::kSizes.outer.width - HostWindow::kSizes.client_area.width;
        area.bottom -= HostWindow::kSizes.outer.height - HostWindow::kSizes.client_area.height;
        return 0;
    }
    if (host && message == WM_WINDOWPOSCHANGED) {
        const auto& place = *static_cast<const WINDOWPOS*>(record);
        host->resized({place.cx, place.cy});
    }
    // WM_WINDOWPOSCHANGED lies below WM_USER, so after the host is told it still gets the default
    // handling.
    if (host && (message >= WM_USER || message == WM_GETMINMAXINFO)) return host->answer(message, word, record);
    return DefWindowProcA(window, message, word, parameter);
}

}  // namespace

platform::WindowHandle HostWindow::Open() {
    const WNDCLASSA kind{.lpfnWndProc = OnMessage, .lpszClassName = "HostWindow"};
    // For a second window this fails because the class exists already, and the window is made from
    // that class.
    RegisterClassA(&kind);
    const HWND window = CreateWindowA(kind.lpszClassName, "", WS_POPUP, 30, 40, kSizes.outer.width, kSizes.outer.height,
                                      nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) throw std::runtime_error("cannot make a window");
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return reinterpret_cast<platform::WindowHandle>(window);
}

void HostWindow::Close() const {
    DestroyWindow(reinterpret_cast<HWND>(handle_));
}

}  // namespace qn::test
