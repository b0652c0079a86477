#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "base/error.h"
#include "base/numeric.h"
#include "platform/module.h"

namespace qn {

// The frame of both conversions: makes a worker, runs it, destroys it, and turns whatever went wrong into a result
// code.
template <class Worker, class... Arguments>
std::uint16_t RunInCallFrame(Arguments... arguments) noexcept {
    const platform::ComScope com;
    try {
        std::make_unique<Worker>(arguments...)->Run();
        return ToUnderlying(ResultCode::success);
    } catch (const CFError& error) {
        return ToUnderlying(error.Code());
    } catch (const std::bad_alloc&) {
        return ToUnderlying(ResultCode::outOfMemory);
    } catch (...) {
        return ToUnderlying(ResultCode::failure);
    }
}

}  // namespace qn
