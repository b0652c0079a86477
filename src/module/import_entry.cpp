#include "import/importer.h"
#include "module/call_frame.h"
#include "platform/address_space.h"
#include "qn_dox/filter.h"

uint16_t QN_Import(QN_GlobalHandle package, QN_FileHandle file, const void* memory, uint64_t* cell,
                   HostParamRecord* params, void* /*unused*/) {
    const uint16_t code = qn::RunInCallFrame<qn::CFImport>(package, file, memory, cell, params);
    // A worker that could not be made has not cleared the cell.
    if (code == QN_ERROR_OUT_OF_MEMORY && !qn::platform::IsBadWriteRange(cell, sizeof *cell)) *cell = 0;
    return code;
}
