#include "hostdoc/text/run_list.h"

#include <algorithm>
#include <utility>

#include "base/color.h"

namespace qn {
namespace {

// A removal this close to the end moves few runs.
constexpr std::size_t kRemovedAtOnce = 8;
// Those at which appending and merging look.
constexpr std::size_t kEndRuns = 2;

bool HasAutomaticColors(const FormatRun& run) {
    return run.attributes.color == kHostAutoColor && run.attributes.background == kHostNoBackground;
}

// Takes the part before `position` off a run and answers it.
FormatRun SplitOffFront(FormatRun& run, std::int32_t position) {
    FormatRun front = run;
    front.length = position - run.first;
    run.first = position;
    run.length -= front.length;
    return front;
}

// Collects the result of an edit, in which a run that was changed joins its equal neighbours.
class EditedRuns {
public:
    void AddUnchanged(const FormatRun& run) { Add(run, std::exchange(after_change_, false)); }

    void AddChanged(const FormatRun& run) {
        Add(run, true);
        after_change_ = true;
    }

    // The runs on both sides of a dropped one become neighbours.
    void Drop() { after_change_ = true; }

    std::vector<FormatRun>& Runs() { return runs_; }

private:
    void Add(const FormatRun& run, bool may_join) {
        if (may_join && !runs_.empty() && runs_.back().LooksLike(run)) {
            runs_.back().length += run.length;
        } else {
            runs_.push_back(run);
        }
    }

    std::vector<FormatRun> runs_;
    bool after_change_ = false;
};

}  // namespace

void RunList::Append(const RunAttributes& attributes, const FontRec& font, std::int32_t text_length) {
    const std::int32_t first = runs_.empty() ? 1 : runs_.back().Next();
    const FormatRun run{first, text_length - first + 1, formats_.FindOrAdd(font), attributes};
    if (!runs_.empty() && runs_.back().LooksLike(run)) {
        runs_.back().length += run.length;
    } else {
        runs_.push_back(run);
        Retain(run);
    }
}

void RunList::SetLastField(FieldId id) {
    if (runs_.empty()) return;
    FormatRun run = runs_.back();
    run.attributes.field = id;
    Replace(runs_.size() - 1, runs_.size(), {&run, 1});
}

void RunList::MergeLastRuns() {
    if (runs_.size() < 2) return;
    const FormatRun& before = runs_[runs_.size() - 2];
    FormatRun merged = runs_.back();
    if (before.attributes.field == 0 || before.attributes.field != merged.attributes.field) return;
    merged.first = before.first;
    merged.length += before.length;
    Replace(runs_.size() - 2, runs_.size(), {&merged, 1});
}

void RunList::RemoveField(FieldId id, HostFieldKind kind) {
    if (id >= field_runs_.size() || field_runs_[id].count == 0) return;

    // Taking a run out moves all that follow it, so a mark far before the end waits for the next edit of the middle.
    const FieldRuns& field = field_runs_[id];
    const std::optional<std::size_t> only = field.count == 1 ? FindOnlyRunOf(id, field) : std::nullopt;
    if (only && runs_.size() - *only > kRemovedAtOnce && runs_[*only].length == 0 && kind == HostFieldKind::bookmark) {
        pending_removals_.emplace(id, ++removals_);
        Release(runs_[*only]);
        return;
    }
    ApplyRemovalsFrom(only ? *only - std::min<std::size_t>(*only, 2) : 0);
    RemoveFieldAtOnce(id, kind);
}

std::optional<std::size_t> RunList::FindOnlyRunOf(FieldId id, const FieldRuns& field) const {
    for (std::size_t i = FirstReaching(field.first); i < runs_.size() && runs_[i].first <= field.first; ++i) {
        if (runs_[i].attributes.field == id) return i;
    }
    return std::nullopt;
}

void RunList::RemoveFieldAtOnce(FieldId id, HostFieldKind kind) {
    // A field that is dropped lies near the end of the story.
    const auto carries_id = [&](std::size_t index) { return runs_[index].attributes.field == id; };
    std::size_t last = runs_.size() - 1;
    while (!carries_id(last)) --last;
    std::size_t first = last;
    for (std::uint32_t missing = RunsOf(id).count - 1; missing != 0;) {
        if (carries_id(--first)) --missing;
    }

    const std::size_t begin = first == 0 ? 0 : first - 1;
    const std::size_t end = std::min(last + 2, runs_.size());
    EditedRuns edited;
    for (std::size_t i = begin; i < end; ++i) {
        FormatRun run = runs_[i];
        if (carries_id(i)) {
            run.attributes.field = 0;
            edited.AddChanged(run);
        } else {
            edited.AddUnchanged(run);
        }
    }

    const bool none_joined = edited.Runs().size() == end - begin;
    const bool was_only_a_mark =
        runs_[last].length == 0 && (kind == HostFieldKind::bookmark || last + 1 == runs_.size());
    if (none_joined && was_only_a_mark) edited.Runs().erase(edited.Runs().begin() + (last - begin));
    Replace(begin, end, edited.Runs());
}

bool RunList::IsPending(const FormatRun& run) const {
    return run.attributes.field != 0 && pending_removals_.contains(run.attributes.field);
}

// Takes out the waiting marks from `index` on, in one pass, as RemoveFieldAtOnce would have one by one: each mark
// goes, and its neighbours join when both look like it without its field.
void RunList::ApplyRemovalsFrom(std::size_t index) {
    if (pending_removals_.empty()) return;
    // From a run that stays, which the first mark may extend.
    std::size_t kept = std::min(index, runs_.size());
    if (kept != 0) --kept;
    while (kept != 0 && IsPending(runs_[kept])) --kept;

    for (std::size_t next = kept; next < runs_.size();) {
        if (!IsPending(runs_[next])) {
            runs_[kept++] = runs_[next++];
            continue;
        }
        // Of marks side by side, the one removed last meets both neighbours.
        std::uint64_t latest_order = 0;
        FormatRun latest;
        for (; next < runs_.size() && IsPending(runs_[next]); ++next) {
            const auto removal = pending_removals_.find(runs_[next].attributes.field);
            if (removal->second > latest_order) {
                latest_order = removal->second;
                latest = runs_[next];
            }
            pending_removals_.erase(removal);
        }
        latest.attributes.field = 0;
        if (kept != 0 && next < runs_.size() && latest.LooksLike(runs_[kept - 1]) &&
            runs_[kept - 1].LooksLike(runs_[next])) {
            runs_[kept - 1].length += runs_[next].length;
            Release(runs_[next++]);
        }
    }
    runs_.resize(kept);
}

// Appends and edits at the end see the last runs as they would be without the waiting marks.
void RunList::KeepEndClear() {
    while (!pending_removals_.empty()) {
        const std::size_t end_runs = runs_.size() - std::min(runs_.size(), kEndRuns);
        if (std::none_of(runs_.begin() + end_runs, runs_.end(),
                         [this](const FormatRun& run) { return IsPending(run); }))
            return;
        ApplyRemovalsFrom(end_runs);
    }
}

// An empty run stays to mark the place of a field, or because a story needs one run. The empty run right after such a
// mark goes, whatever it carries.
void RunList::RemoveEmptyRuns() {
    ApplyRemovalsFrom(0);
    std::size_t kept = 0;
    bool follows_mark = false;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        const FormatRun run = runs_[i];
        const bool is_mark = run.length == 0 && run.attributes.field != 0 && !follows_mark;
        const bool is_only_run = kept == 0 && i + 1 == runs_.size();
        if (run.length != 0 || is_mark || is_only_run) {
            runs_[kept++] = run;
        } else {
            Release(run);
        }
        follows_mark = is_mark;
    }
    runs_.resize(kept);
}

void RunList::RemoveText(const RangeSet& removed) {
    if (removed.Empty()) return;
    ApplyRemovalsFrom(FirstReaching(removed.Ranges().front().first));
    const std::size_t reached = FirstReaching(removed.Ranges().front().first);
    const std::size_t begin = reached == 0 ? 0 : reached - 1;
    EditedRuns edited;
    for (FormatRun run : std::span(runs_).subspan(begin)) {
        const std::int32_t first = removed.AfterRemoval(run.first);
        const std::int32_t length = removed.AfterRemoval(run.Next()) - first;
        if (length == 0 && removed.Contains(run.first)) {
            edited.Drop();
        } else {
            run.first = first;
            run.length = length;
            edited.AddUnchanged(run);
        }
    }
    Replace(begin, runs_.size(), edited.Runs());
}

void RunList::WhitenAutomaticText(const RangeSet& ranges) {
    if (ranges.Empty()) return;
    ApplyRemovalsFrom(FirstReaching(ranges.Ranges().front().first));
    const std::size_t reached = FirstReaching(ranges.Ranges().front().first);
    const std::size_t begin = reached == 0 ? 0 : reached - 1;
    const std::size_t end = std::min(FirstReaching(ranges.Ranges().back().last + 1) + 1, runs_.size());

    EditedRuns edited;
    std::span<const TextRange> ahead = ranges.Ranges();
    const auto meets_next_range = [&](const FormatRun& run) {
        while (!ahead.empty() && ahead.front().last < run.first) ahead = ahead.subspan(1);
        return !ahead.empty() && ahead.front().first <= run.Last();
    };
    const auto add_white = [&](FormatRun run) {
        run.attributes.color = kWhite;
        edited.AddChanged(run);
    };
    const auto add = [&](FormatRun rest) {
        while (HasAutomaticColors(rest) && meets_next_range(rest)) {
            const TextRange range = ahead.front();
            if (rest.first < range.first) edited.AddUnchanged(SplitOffFront(rest, range.first));
            if (rest.Last() <= range.last) return add_white(rest);
            add_white(SplitOffFront(rest, range.last + 1));
        }
        edited.AddUnchanged(rest);
    };
    for (std::size_t i = begin; i < end; ++i) add(runs_[i]);
    Replace(begin, end, edited.Runs());
}

std::size_t RunList::FirstReaching(std::int32_t position) const {
    return std::ranges::lower_bound(runs_, position, {}, &FormatRun::Last) - runs_.begin();
}

void RunList::Replace(std::size_t begin, std::size_t end, std::span<const FormatRun> runs) {
    for (const FormatRun& run : runs) Retain(run);
    for (std::size_t i = begin; i < end; ++i) Release(runs_[i]);

    const std::size_t overwritten = std::min(end - begin, runs.size());
    const auto rest = std::copy_n(runs.begin(), overwritten, runs_.begin() + begin);
    runs_.insert(runs_.erase(rest, runs_.begin() + end), runs.begin() + overwritten, runs.end());
    KeepEndClear();
}

void RunList::Retain(const FormatRun& run) {
    formats_.Retain(run.format);
    if (run.attributes.field == 0) return;
    FieldRuns& field = RunsOf(run.attributes.field);
    ++field.count;
    field.first = run.first;
}

void RunList::Release(const FormatRun& run) {
    formats_.Release(run.format);
    if (run.attributes.field != 0) --RunsOf(run.attributes.field).count;
}

RunList::FieldRuns& RunList::RunsOf(FieldId id) {
    if (id >= field_runs_.size()) field_runs_.resize(std::size_t{id} + 1);
    return field_runs_[id];
}

}  // namespace qn
