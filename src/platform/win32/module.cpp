#include "platform/module.h"

#include <windows.h>

#include <objbase.h>

#include "platform/win32/module_handle.h"
#include "platform/win32/resources.h"

namespace qn::platform {
namespace {

HINSTANCE module_handle = nullptr;

}  // namespace

void SetModuleHandle(HINSTANCE module) {
    module_handle = module;
}

std::u16string ApplicationName() {
    char name[32]{};
    const int length = LoadStringA(module_handle, QN_APPLICATION_NAME_STRING, name, sizeof name);
    return length > 0 ? std::u16string(name, name + length) : u"QN_DOX";
}

ComScope::ComScope() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}

ComScope::~ComScope() {
    if (initialized_) CoUninitialize();
}

}  // namespace qn::platform
