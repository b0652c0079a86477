#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "hostdoc/records/block_records.h"
#include "hostdoc/text/intern_table.h"
#include "hostdoc/text/prop_bag.h"
#include "hostdoc/text/text_range.h"

namespace qn {

// What a run has beside its FontRec. A story holds a run for every change of format, so this stays small.
struct RunAttributes {
    std::uint32_t color = kHostAutoColor;
    std::uint32_t background = kHostNoBackground;
    FieldId field = 0;  // of the field in the story's bag that encloses the run, 0 for none
    std::int16_t baseline = 0;
    std::uint16_t style = 0;
    std::uint16_t language = 0;
    bool no_proof = false;

    bool operator==(const RunAttributes&) const = default;
};

struct FormatRun {
    std::int32_t first = 0;
    std::int32_t length = 0;
    std::uint32_t format = 0;
    RunAttributes attributes;

    std::int32_t Next() const { return first + length; }

    // An empty run counts as lying at its first position.
    std::int32_t Last() const { return std::max(first, Next() - 1); }

    bool LooksLike(const FormatRun& other) const { return format == other.format && attributes == other.attributes; }
};
static_assert(sizeof(FormatRun) <= 32, "a story holds many runs");

// The runs of a story, without gaps, and their character formats. CTextBuffer describes the operations.
class RunList {
public:
    const std::vector<FormatRun>& Runs() const { return runs_; }
    const InternTable<FontRec>& Formats() const { return formats_.Table(); }

    void Append(const RunAttributes& attributes, const FontRec& font, std::int32_t text_length);
    void SetLastField(FieldId id);
    void MergeLastRuns();
    void RemoveField(FieldId id, HostFieldKind kind);
    void RemoveEmptyRuns();
    void RemoveText(const RangeSet& removed);
    void WhitenAutomaticText(const RangeSet& ranges);

private:
    // How many runs carry an id, and where the one that was added last begins.
    struct FieldRuns {
        std::uint32_t count = 0;
        std::int32_t first = 0;
    };

    std::optional<std::size_t> FindOnlyRunOf(FieldId id, const FieldRuns& field) const;
    void RemoveFieldAtOnce(FieldId id, HostFieldKind kind);
    bool IsPending(const FormatRun& run) const;
    void ApplyRemovalsFrom(std::size_t index);
    void KeepEndClear();

    std::size_t FirstReaching(std::int32_t position) const;
    void Replace(std::size_t begin, std::size_t end, std::span<const FormatRun> runs);
    void Retain(const FormatRun& run);
    void Release(const FormatRun& run);
    FieldRuns& RunsOf(FieldId id);

    std::vector<FormatRun> runs_;
    CountedInternTable<FontRec> formats_;
    std::vector<FieldRuns> field_runs_;  // by id: the host's ids are small and dense
    // Marks that RemoveField took away from far before the end: they still stand among the runs, which no longer count
    // them, until one edit takes them all out. Each with the order of its removal.
    std::unordered_map<FieldId, std::uint64_t> pending_removals_;
    std::uint64_t removals_ = 0;
};

}  // namespace qn
