#pragma once

#include <string>
#include <string_view>

#include "base/location.h"

namespace qn {

struct HostParams;

// Where the document is taken to be, for the targets of its links and linked pictures.
class DocumentLocation {
public:
    // `hyperlink_base` is the document's own idea of its place; the host's counts for more.
    void InitDocumentLocation(const HostParams& params, std::u16string_view hyperlink_base);

    // The folder as the host shows it; empty when none is known.
    std::u16string HostText() const { return base_.NativeText(); }

    // Empty when the target is no location.
    std::u16string Resolve(std::u16string_view target, LocationUse use) const {
        return ResolveLocation(target, use, base_, link_folder_);
    }

private:
    LocationInfo base_;
    LocationInfo link_folder_;
};

}  // namespace qn
