#include "platform/module.h"

namespace qn::platform {

std::u16string ApplicationName() {
    return u"QN_DOX " QN_VERSION;
}

// Compound files and metafiles are our own code here, and need no set-up.
ComScope::ComScope() = default;
ComScope::~ComScope() = default;

}  // namespace qn::platform
