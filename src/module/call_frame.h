#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "base/error.h"
#include "base/numeric.h"
#include "platform/fault_guard.h"
#include "platform/module.h"

namespace qn {

template <class Action>
ResultCode ResultOf(Action action) noexcept {
    try {
        return platform::RunGuarded(action) ? ResultCode::success : ResultCode::failure;
    } catch (const CFError& error) {
        return error.Code();
    } catch (const std::bad_alloc&) {
        return ResultCode::outOfMemory;
    } catch (...) {
        return ResultCode::failure;
    }
}

// The frame of both conversions: makes a worker, runs it, destroys it, and turns whatever went wrong into a result
// code.
template <class Worker, class... Arguments>
std::uint16_t RunInCallFrame(Arguments... arguments) noexcept {
    const platform::ComScope com;
    // Held outside the guard, which abandons what is inside it.
    std::unique_ptr<Worker> worker;
    const ResultCode code = ResultOf([&] {
        worker = std::make_unique<Worker>(arguments...);
        worker->Run();
    });
    // A fault may have left the worker in no state to be destroyed.
    platform::RunGuarded([&] { worker.reset(); });
    return ToUnderlying(code);
}

}  // namespace qn
