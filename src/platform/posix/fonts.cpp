#include "platform/fonts.h"

namespace qn::platform {

// No face counts as installed, so that the output does not depend on the machine.
std::optional<RealizedFont> RealizeFont(const FontQuery& /*query*/) {
    return std::nullopt;
}

}  // namespace qn::platform
