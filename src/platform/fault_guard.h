#pragma once

namespace qn::platform {

// Runs the action, and answers false when a structured exception (a bad address, a division by zero, a stack overflow)
// cuts it short. The objects on the action's stack are then abandoned, not destroyed. C++ exceptions pass through.
// Only Windows has structured exceptions; elsewhere this is a plain call.
bool RunGuarded(void (*action)(void* context), void* context);

template <class Action>
bool RunGuarded(Action action) {
    return RunGuarded([](void* context) { (*static_cast<Action*>(context))(); }, &action);
}

}  // namespace qn::platform
