#pragma once

#include "hostdoc/records/document_records.h"

namespace qn {

// The three headers of a section, or its three footers.
struct StoryFamily {
    HeaderFooterKind usual{};
    HeaderFooterKind even{};
    HeaderFooterKind first{};
};

inline constexpr StoryFamily kHeaders{HeaderFooterKind::defaultHeader, HeaderFooterKind::evenHeader,
                                      HeaderFooterKind::firstHeader};
inline constexpr StoryFamily kFooters{HeaderFooterKind::defaultFooter, HeaderFooterKind::evenFooter,
                                      HeaderFooterKind::firstFooter};

}  // namespace qn
