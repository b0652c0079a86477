#include "platform/fault_guard.h"

namespace qn::platform {

// Signal handlers belong to the host.
bool RunGuarded(void (*action)(void* context), void* context) {
    action(context);
    return true;
}

}  // namespace qn::platform
