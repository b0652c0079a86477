/*
 * Records the module's handle at process attach and refuses to load without a process heap.
 */
#include <windows.h>

#include "platform/win32/module_handle.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* /*reserved*/) {
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    qn::platform::SetModuleHandle(module);
    return GetProcessHeap() != nullptr;
}
