#include "import/importer.h"
#include "module/call_frame.h"
#include "qn_dox/filter.h"

uint16_t QN_Import(QN_GlobalHandle package, QN_FileHandle file, const void* memory, uint64_t* cell,
                   HostParamRecord* params, void* /*unused*/) {
    return qn::RunInCallFrame<qn::CFImport>(package, file, memory, cell, params);
}
