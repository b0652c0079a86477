#include "export/style_table.h"

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "base/error.h"
#include "base/numeric.h"
#include "base/text.h"
#include "base/vocabulary/builtin_styles.h"

namespace qn {
namespace {

constexpr int kPlainAttempts = 8;

// Ids must still differ once the XML writer has dropped what XML cannot hold.
std::u16string WritableId(std::u16string_view name) {
    std::u16string id = ToUtf16(ToUtf8(name));
    std::erase_if(id, [](char16_t unit) { return unit < u' ' || unit > u'\uFFFD'; });
    return id;
}

bool IsNormal(std::u16string_view name) {
    return BuiltinStyleNumber(name) == kNormalStyleNumber;
}

}  // namespace

void StyleTable::ReadDocStyles(std::span<const HostStyle> styles) {
    entries_.reserve(styles.size());
    for (const HostStyle& style : styles) {
        Require(style.record.kind == HostStyleKind::paragraph || style.record.kind == HostStyleKind::character);
        entries_.push_back({.record = style.record, .name = style.name, .id = WritableId(style.name)});
    }
    SettleIds();
    LinkBases();
    BreakCycles();
}

void StyleTable::SettleIds() {
    std::unordered_set<std::u16string_view> taken;
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        std::u16string& id = entries_[position].id;
        if (!entries_[position].IsParagraphStyle() && IsNormal(id)) id += u'1';
        for (int attempt = 1; id.empty() || taken.contains(id); ++attempt) {
            // Thousands of styles with one name must not get ever longer ids.
            id += attempt < kPlainAttempts ? u"1" : u'_' + FormatInt(Narrow<std::int64_t>(position + 1));
        }
        taken.insert(id);
    }
}

// A style without a base is based on the first.
void StyleTable::LinkBases() {
    for (ExportStyleEntry& entry : entries_) {
        if (entry.IsParagraphStyle() && IsNormal(entry.name)) continue;
        const ExportStyleEntry* base = Select(static_cast<std::uint16_t>(entry.record.based_on));
        if (base->IsParagraphStyle() == entry.IsParagraphStyle()) entry.base = base;
    }
}

// Every style whose chain leads back to it loses its base.
void StyleTable::BreakCycles() {
    const auto position = [this](const ExportStyleEntry* entry) {
        return static_cast<std::size_t>(entry - entries_.data());
    };
    std::vector<const ExportStyleEntry*> reached_from(entries_.size());
    for (const ExportStyleEntry& start : entries_) {
        const ExportStyleEntry* entry = &start;
        for (; entry && !reached_from[position(entry)]; entry = entry->base) reached_from[position(entry)] = &start;
        if (!entry || reached_from[position(entry)] != &start) continue;
        while (entry) entry = std::exchange(entries_[position(entry)].base, nullptr);
    }
}

}  // namespace qn
