#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace qn::platform {

template <auto Free>
struct FreeWith {
    void operator()(auto* handle) const { Free(handle); }
};

// A handle, and the function that ends it.
template <class Handle, auto Free>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, FreeWith<Free>>;

inline void ReleaseScreen(HDC screen) {
    ReleaseDC(nullptr, screen);
}

// The screen's device context, or null.
inline Owned<HDC, ReleaseScreen> OpenScreen() {
    return Owned<HDC, ReleaseScreen>(GetDC(nullptr));
}

}  // namespace qn::platform
