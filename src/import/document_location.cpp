/*
 * Sets the folders that link targets are resolved against; the base is the first one known of the
 * host's location, the document's hyperlink base and the host's fallback file.
 */
#include "import/document_location.h"

#include "hostdoc/host_params.h"

namespace qn {

void DocumentLocation::InitDocumentLocation(const HostParams& params, std::u16string_view hyperlink_base) {
    link_folder_ = ParseLocation(params.base_location, LocationUse::folder);
    base_ = ParseLocation(params.document_location, LocationUse::folder);
    if (!base_.IsKnown()) base_ = ParseLocation(hyperlink_base, LocationUse::folder);
    if (!base_.IsKnown()) base_ = ParseLocation(params.fallback_location, LocationUse::folderOfFile);
}

}  // namespace qn
