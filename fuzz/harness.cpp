/*
 * Calls the filter as a host would, and aborts when a result breaks the interface's rules. Take
 * copies a result into plain bytes and frees its block, so that one call's output can feed the
 * next. An exported package is imported again, and an imported document must export; input that
 * the filter refuses merely ends the run.
 */
#include "harness.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "base/global_mem.h"
#include "qn_dox/filter.h"

namespace qn::fuzz {
namespace {

struct Outcome {
    std::uint16_t code = QN_OK;
    Bytes bytes;
};

void Check(bool promise, const char* what, int code) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s (code %d)\n", what, code);
    std::abort();
}

Outcome Take(std::uint16_t code, QN_GlobalHandle result) {
    // Compares both ways: success without a handle aborts, and so does an error that hands one
    // out.
    Check((code == QN_OK) == (result != nullptr), "there is a result exactly on success", code);
    Outcome outcome{.code = code};
    // The view borrows the block, so the copy must come before the free below.
    AppendBytes(outcome.bytes, CGlobalMem::Borrow(result).View());
    platform::FreeGlobal(result);
    return outcome;
}

HostParamRecord Params() {
    return {.version = QN_HOST_VERSION,
            .location = u"C:\\docs\\",
            .margin_left = -1,
            .margin_top = -1,
            .margin_right = -1,
            .margin_bottom = -1,
            .page_color = QN_NO_COLOR,
            .flags = QN_HOST_HYPERLINK_FIELDS | QN_HOST_FIELDS};
}

Outcome CallImport(ByteView package) {
    const CGlobalMem input = CGlobalMem::CopyOf(package);
    HostParamRecord params = Params();
    // The version can be left out here, because params.version overrides the cell's.
    std::uint64_t cell = 0;
    const std::uint16_t code = QN_Import(input.Handle(), QN_NO_FILE, nullptr, &cell, &params, nullptr);
    return Take(code, std::bit_cast<QN_GlobalHandle>(cell));
}

std::uint16_t ExportAndCheck(ByteView document) {
    const CGlobalMem input = CGlobalMem::CopyOf(document);
    const HostParamRecord params = Params();
    QN_GlobalHandle handle = nullptr;
    const std::uint16_t code = QN_Export(input.Handle(), QN_NO_FILE, &handle, &params, nullptr);
    const Outcome package = Take(code, handle);
    if (code == QN_OK) {
        // The import parses every XML member that the export writes. It may still meet a limit of the host's format.
        const std::uint16_t again = CallImport(package.bytes).code;
        Check(again == QN_OK || again == QN_ERROR_FAILURE, "a written package can be read", again);
    }
    return code;
}

}  // namespace

void Export(ByteView document) {
    ExportAndCheck(document);
}

void ImportAndExport(ByteView package) {
    const Outcome document = CallImport(package);
    if (document.code != QN_OK) return;
    const std::uint16_t code = ExportAndCheck(document.bytes);
    // Stricter than Export, which lets the filter refuse a document: this one was made by the
    // import.
    Check(code == QN_OK, "an imported document can be exported", code);
}

}  // namespace qn::fuzz
