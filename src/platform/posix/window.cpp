#include "platform/window.h"

#include <map>
#include <mutex>
#include <new>
#include <optional>

#include "qn_dox/host_services.h"

namespace qn::platform {
namespace {

// Handles are never reused, so a stale one cannot reach another host's window.
class WindowRegistry {
public:
    WindowHandle Add(const QN_WindowCallbacks& callbacks) {
        const std::lock_guard lock(mutex_);
        windows_.emplace(++last_handle_, callbacks);
        return last_handle_;
    }

    void Remove(WindowHandle window) {
        const std::lock_guard lock(mutex_);
        windows_.erase(window);
    }

    std::optional<QN_WindowCallbacks> Find(WindowHandle window) {
        const std::lock_guard lock(mutex_);
        const auto found = windows_.find(window);
        if (found == windows_.end()) return std::nullopt;
        return found->second;
    }

private:
    std::mutex mutex_;
    std::map<WindowHandle, QN_WindowCallbacks> windows_;
    WindowHandle last_handle_ = 0;
};

WindowRegistry& Windows() {
    static WindowRegistry registry;
    return registry;
}

}  // namespace

Dpi GetScreenDpi() {
    return {};
}

bool IsLiveWindow(WindowHandle window) {
    return Windows().Find(window).has_value();
}

std::intptr_t SendToWindow(WindowHandle window, std::uint32_t message, std::uintptr_t word, void* record) {
    const auto host = Windows().Find(window);
    return host ? host->send_message(host->context, message, word, record) : 0;
}

PixelSize MinimumWindowSize(WindowHandle window) {
    constexpr std::uint32_t kGetMinMaxInfo = 0x24;
    struct {
        PixelSize reserved, maximized_size, maximized_position, minimum, maximum;
    } limits;
    SendToWindow(window, kGetMinMaxInfo, 0, &limits);
    return limits.minimum;
}

WindowSizes GetWindowSizes(WindowHandle window) {
    QN_WindowSize outer{};
    QN_WindowSize client{};
    if (const auto host = Windows().Find(window)) host->get_size(host->context, &outer, &client);
    return {{outer.width, outer.height}, {client.width, client.height}};
}

void ResizeWindow(WindowHandle window, PixelSize size) {
    if (const auto host = Windows().Find(window)) host->resize(host->context, {size.width, size.height});
}

}  // namespace qn::platform

uint64_t QN_RegisterWindow(const QN_WindowCallbacks* callbacks) {
    if (!callbacks || !callbacks->send_message || !callbacks->get_size || !callbacks->resize) return 0;
    try {
        return qn::platform::Windows().Add(*callbacks);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

void QN_UnregisterWindow(uint64_t window) {
    qn::platform::Windows().Remove(window);
}
