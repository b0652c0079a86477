// The bytes of a package as they come: mostly the ZIP layer.

#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qn::fuzz::ImportAndExport({data, size});
    return 0;
}
