#pragma once

#include <windows.h>

namespace qn::platform {

// The module that holds the filter's resources. Until DllMain names it, that is the program itself.
void SetModuleHandle(HINSTANCE module);

}  // namespace qn::platform
