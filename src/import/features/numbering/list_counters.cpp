/*
 * Works out the number of a list paragraph and whether its count starts anew. Instances with a
 * definition share one state per abstract id: a paragraph first implies the levels it skips, then
 * settles its own level, then marks the deeper ones as interrupted. An interruption resets no
 * number by itself; the level restarts when it is next entered or skipped. Paragraphs must
 * therefore be counted in document order, and once each.
 */
#include "import/features/numbering/list_counters.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace qn {
namespace {

// Beyond every restart level: the level is interrupted, but by nothing that restarts it.
constexpr std::size_t kNoRestart = std::numeric_limits<std::size_t>::max();

}  // namespace

ListCount ListCounters::Count(const NumRecord& instance, std::size_t ilvl) {
    const LevelRecord* shown = instance.Level(ilvl);
    if (!shown) return {};
    // Without a definition, Level() can only have found the level in an override, so
    // Override(ilvl) is not null here.
    return instance.definition ? CountInDefinition(instance, *shown) : CountInOverride(*instance.Override(ilvl));
}

std::int32_t ListCounters::ShownNumber(const NumRecord& instance, std::size_t ilvl) const {
    const auto list = definitions_.find(instance.abstract_id);
    if (list != definitions_.end()) return list->second.levels.at(ilvl).counter.value;
    // Before the list's first paragraph there is no state, and this const lookup adds none.
    return instance.definition ? instance.definition->Level(ilvl).start : 1;
}

ListCount ListCounters::CountInDefinition(const NumRecord& instance, const LevelRecord& shown) {
    const AbstractNumRecord& definition = *instance.definition;
    DefinitionCount& list = definitions_.try_emplace(instance.abstract_id, definition).first->second;
    const std::size_t ilvl = shown.ilvl;
    LevelCount& level = list.levels[ilvl];
    ListCount count{.upper_override = ilvl > 0 ? list.levels[ilvl - 1].override_in_force : nullptr};

    list.ImplyUpperLevels(definition, ilvl);
    for (std::size_t deeper = ilvl; deeper < kListLevelCount; ++deeper) list.levels[deeper].override_in_force = nullptr;
    if (const LevelOverride* override = instance.Override(ilvl)) {
        level.override_in_force = override->level.get();
        // The instance starts the level there, also where a paragraph above would have started it anew.
        if (const auto [start, is_first_use] = UseOverride(*override); is_first_use && override->start) {
            // Copies the counter, so the entry in overrides_ only tells the first use here. With
            // interrupted_by at 0, EnterLevel does not put shown.start in its place.
            level.counter = start;
            level.implied = false;
            level.interrupted_by = 0;
            count.restarts = true;
        }
    }
    // The definition decides whether the level restarts, the shown level at which number. A level
    // that does not count still passes through here and interrupts the deeper ones.
    count.restarts |= list.EnterLevel(definition.Level(ilvl), shown);
    if (shown.Counts()) {
        count.number = level.counter.Next();
        list.deepest_level = std::max(list.deepest_level, ilvl);
    }
    list.InterruptDeeperLevels(ilvl);
    return count;
}

// An instance without a definition has only its own levels, which nothing else interrupts.
ListCount ListCounters::CountInOverride(const LevelOverride& override) {
    const auto [counter, is_first_use] = UseOverride(override);
    ListCount count{.restarts = is_first_use && override.start};
    if (override.level->Counts()) count.number = counter.Next();
    return count;
}

std::pair<ListCounters::Counter&, bool> ListCounters::UseOverride(const LevelOverride& override) {
    // A level in the override outranks its start value: with 3 in the level and 5 as the start,
    // the count begins at 3.
    const std::int32_t start = override.level ? override.level->start : override.start.value_or(1);
    const auto [entry, is_new] = overrides_.try_emplace(&override, Counter{start});
    return {entry->second, is_new};
}

std::int32_t ListCounters::Counter::Next() {
    // A start of 3 gives 3, 4, 5. At the largest value the number stays as it is instead of
    // overflowing.
    if (running && value < std::numeric_limits<std::int32_t>::max()) ++value;
    running = true;
    return value;
}

ListCounters::DefinitionCount::DefinitionCount(const AbstractNumRecord& definition) {
    for (const auto& [ilvl, level] : definition.levels) levels[ilvl].counter.value = level.start;
}

// The levels that the step down to `ilvl` jumps over.
void ListCounters::DefinitionCount::ImplyUpperLevels(const AbstractNumRecord& definition, std::size_t ilvl) {
    const std::optional<std::size_t> previous = std::exchange(last_level, ilvl);
    for (std::size_t upper = previous ? *previous + 1 : 0; upper < ilvl; ++upper) {
        LevelCount& level = levels[upper];
        if (previous) {
            const LevelRecord& defined = definition.Level(upper);
            // When level 2 follows level 0, level 1 goes back to its start, unless its restart
            // rule lets it carry on.
            if (defined.restart_level == 0 || level.interrupted_by > defined.restart_level) continue;
            level.interrupted_by = kNoRestart;
            level.counter.value = defined.start;
        }
        level.implied = true;
    }
}

// Settles what has happened to the level since its last paragraph. True when its count starts again.
bool ListCounters::DefinitionCount::EnterLevel(const LevelRecord& defined, const LevelRecord& shown) {
    LevelCount& level = levels[defined.ilvl];
    if (level.implied) {
        if (shown.Counts()) {
            // A level implied at 1 has used up that number, so its own next paragraph gets 2.
            level.counter.running = true;
            level.interrupted_by = 0;
        }
        for (std::size_t deeper = defined.ilvl; deeper < kListLevelCount; ++deeper) levels[deeper].implied = false;
    }
    const std::size_t interrupted_by = std::exchange(level.interrupted_by, 0);
    // Both count from 1. With a restart_level of 1, a paragraph at index 0 restarts this level,
    // but one at index 1 does not, as 2 > 1.
    if (interrupted_by == 0 || interrupted_by > defined.restart_level) return false;
    level.counter = {shown.start};
    return true;
}

void ListCounters::DefinitionCount::InterruptDeeperLevels(std::size_t ilvl) {
    for (std::size_t deeper = ilvl + 1; deeper <= deepest_level; ++deeper) {
        LevelCount& level = levels[deeper];
        // The smallest value wins: paragraphs at indexes 1, 0, 1 leave a level at index 2 with 2,
        // 1, 1.
        level.interrupted_by = level.interrupted_by == 0 ? ilvl + 1 : std::min(level.interrupted_by, ilvl + 1);
        level.implied = false;
    }
}

}  // namespace qn
