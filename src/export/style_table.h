#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "hostdoc/records/format_records.h"

namespace qn {

// A style of the host document with what it is called and based on in the package.
struct ExportStyleEntry {
    HostStyleRecord record;
    std::u16string name;
    std::u16string id;
    const ExportStyleEntry* base = nullptr;

    bool IsParagraphStyle() const { return record.kind == HostStyleKind::paragraph; }
};

// The styles of the document being exported, each with an id of its own and a chain of bases that ends.
class StyleTable {
public:
    // Fails the export for a style that is neither a paragraph nor a character style.
    void ReadDocStyles(std::span<const HostStyle> styles);

    std::span<const ExportStyleEntry> Entries() const { return entries_; }

    // The style with that host number, from 1; the first style for any other number; null when there are no styles.
    const ExportStyleEntry* Select(std::size_t number) const {
        if (entries_.empty()) return nullptr;
        return &entries_[number >= 1 && number <= entries_.size() ? number - 1 : 0];
    }

private:
    void SettleIds();
    void LinkBases();
    void BreakCycles();

    std::vector<ExportStyleEntry> entries_;
};

}  // namespace qn
