/*
 * Registers the window with the library through callbacks that get `this` back as their context
 * and pass messages and new sizes to the host's functions. `handle_` is declared after those
 * functions, so they are set before Open registers anything.
 */
#include "support/host_window.h"

#include "qn_dox/host_services.h"

namespace qn::test {

platform::WindowHandle HostWindow::Open() {
    const QN_WindowCallbacks callbacks{
        this,
        [](void* self, std::uint32_t message, std::uintptr_t word, void* record) {
            return static_cast<HostWindow*>(self)->answer(message, word, record);
        },
        [](void*, QN_WindowSize* window, QN_WindowSize* client_area) {
            *window = {kSizes.outer.width, kSizes.outer.height};
            *client_area = {kSizes.client_area.width, kSizes.client_area.height};
        },
        [](void* self, QN_WindowSize size) { static_cast<HostWindow*>(self)->resized({size.width, size.height}); }};
    return QN_RegisterWindow(&callbacks);
}

void HostWindow::Close() const {
    QN_UnregisterWindow(handle_);
}

}  // namespace qn::test
