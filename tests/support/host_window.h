#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/window.h"

namespace qn::test {

// The host's measuring window: a real one on Windows, a registered one elsewhere.
class HostWindow {
public:
    static constexpr platform::WindowSizes kSizes{.outer = {500, 400}, .client_area = {480, 360}};

    // Gets the host's own messages and WM_GETMINMAXINFO.
    using Answer = std::function<std::intptr_t(std::uint32_t message, std::uintptr_t word, void* record)>;
    using Resized = std::function<void(platform::PixelSize outer)>;

    HostWindow(Answer on_message, Resized on_resize) : answer(std::move(on_message)), resized(std::move(on_resize)) {}
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow() { Close(); }

    platform::WindowHandle Handle() const { return handle_; }
    void Close() const;

    const Answer answer;
    const Resized resized;

private:
    platform::WindowHandle Open();

    platform::WindowHandle handle_ = Open();
};

}  // namespace qn::test
