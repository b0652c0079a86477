#pragma once

#include "base/error.h"

namespace qn::test {

// The code with which an entry point would answer for this action.
template <class Action>
ResultCode CodeOf(Action action) {
    try {
        action();
        return ResultCode::success;
    } catch (const CFError& error) {
        return error.Code();
    }
}

}  // namespace qn::test
