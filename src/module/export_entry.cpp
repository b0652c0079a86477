/*
 * Runs one export worker on the host's arguments and returns its outcome as a numeric code.
 */
#include "export/exporter.h"
#include "module/call_frame.h"
#include "qn_dox/filter.h"

uint16_t QN_Export(QN_GlobalHandle document, QN_FileHandle file, QN_GlobalHandle* package,
                   const HostParamRecord* params, uint32_t* size) {
    return qn::RunInCallFrame<qn::CFExport>(document, file, package, params, size);
}
