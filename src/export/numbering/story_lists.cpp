#include "export/numbering/story_lists.h"

#include <algorithm>

namespace qn {
namespace {

bool Restarts(const ListFormatRecord& list) {
    return (list.flags & ListFormatRecord::kRestart) != 0;
}

}  // namespace

ListReference StoryLists::BuildListDefinitions(const ListItem& item) {
    std::optional<ExportListLevel> level = ListLevelFromHost(item, definitions_.Fonts());
    if (!level) return {};
    if (level->IsBullet()) return {definitions_.FindOrAddBullet(*level, in_text_frame_), level->level};
    return {AssignNumbered(*level, item.format.list), level->level};
}

std::uint32_t StoryLists::AssignNumbered(ExportListLevel& level, const ListFormatRecord& list) {
    const bool is_outline = (list.flags & ListFormatRecord::kOutline) != 0;
    ListCounterState& counters = is_outline ? outline_ : plain_;
    const bool was_counting = counters.levels[level.level].LastNumber(level.label.kind) != 0;
    level.start = counters.Count(level, list);

    // Where no number stands yet at the level, the list itself starts it anew, at the start of its level: only another
    // start needs the list to be restarted there, whether the host says so or goes on from a number it gives.
    const LevelState& state = counters.levels[level.level];
    const bool restarts = was_counting ? Restarts(list) : !StartsAlike(state.num_id, level);
    std::uint32_t num_id = 0;
    if (state.num_id != 0 && !state.skipped) {
        num_id =
            restarts ? definitions_.RestartList(state.num_id, level) : definitions_.ContinueList(state.num_id, level);
    }
    if (num_id == 0) num_id = definitions_.AddDefinition(level, is_outline, UpperLevels(counters, level.level));

    counters.MoveTo({num_id, level.level});
    return num_id;
}

bool StoryLists::StartsAlike(std::uint32_t num_id, const ExportListLevel& level) const {
    if (num_id == 0) return false;
    const ExportListLevels& levels = definitions_.DefinitionOf(num_id).levels;
    const auto slot = levels.find(level.level);
    return slot == levels.end() || slot->second.start == level.start;
}

// The levels above `level` in the list that is in force there, each starting at the number it has reached.
ExportListLevels StoryLists::UpperLevels(ListCounterState& counters, std::uint32_t level) const {
    const std::uint32_t num_id = counters.levels[level].num_id;
    if (num_id == 0) return {};
    const ExportListLevels& previous = definitions_.DefinitionOf(num_id).levels;
    ExportListLevels upper(previous.begin(), previous.lower_bound(level));
    for (auto& [number, copy] : upper) copy.start = std::max(counters.levels[number].LastNumber(copy.label.kind), 1U);
    return upper;
}

std::uint32_t StoryLists::ListCounterState::Count(const ExportListLevel& level, const ListFormatRecord& list) {
    std::uint32_t& number = levels[level.level].LastNumber(level.label.kind);
    number = number != 0 && !Restarts(list) ? number + 1 : list.start.Get();
    for (std::size_t deeper = level.level + 1; deeper < levels.size(); ++deeper) levels[deeper].last_numbers = {};
    return number;
}

void StoryLists::ListCounterState::MoveTo(ListReference list) {
    for (std::size_t jumped = last_level + 1; jumped < list.level; ++jumped) levels[jumped].skipped = true;
    for (std::size_t level = list.level; level < levels.size(); ++level) {
        levels[level].skipped = false;
        levels[level].num_id = list.num_id;
    }
    last_level = list.level;
}

}  // namespace qn
