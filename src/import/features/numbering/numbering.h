#pragma once

#include "hostdoc/format_records.h"

namespace qn {

// Turns the list and level that a paragraph names into the host's list format.
class Numbering {
public:
    // Forgets the list format of the paragraph before.
    void BeginParagraph();

    // Numbers the current paragraph and lays the level's paragraph properties on it. At most once for a paragraph.
    void ApplyNumbering();

    // Whether ApplyNumbering has run since BeginParagraph.
    bool Applied() const { return applied_; }

    // For HostParaFormat::list; of the kind `none` when the paragraph is no list item.
    const ListFormatRecord& ListFormat() const { return list_format_; }

    // Every list starts afresh, as it does in each header and footer.
    void ResetNumberingCounters();

private:
    bool applied_ = false;
    ListFormatRecord list_format_{.kind = HostListKind::none};
};

}  // namespace qn
