/*
 * Looks up the level that applies to a list instance and, after reading, ties the instances to
 * their definitions. A lookup tries the instance's override first, then its definition, then a
 * shared default level.
 */
#include "import/features/numbering/numbering_definitions.h"

#include <array>

#include "hostdoc/records/format_records.h"
#include "import/features/numbering/level_text.h"

namespace qn {
namespace {

const LevelRecord& UndefinedLevel(std::size_t ilvl) {
    // One default for each index, so that the returned record carries the ilvl asked for. The
    // references stay valid, as the array is static.
    static const std::array<LevelRecord, kListLevelCount> kLevels{LevelRecord(0), LevelRecord(1), LevelRecord(2),
                                                                  LevelRecord(3), LevelRecord(4), LevelRecord(5),
                                                                  LevelRecord(6), LevelRecord(7), LevelRecord(8)};
    return kLevels.at(ilvl);
}

void FinalizeAbstractNum(AbstractNumRecord& definition) {
    for (auto& [ilvl, level] : definition.levels) {
        if (!level.follows_upper_number) continue;
        // The prefix depends on the level above, so this has to wait until all levels are read.
        const LevelRecord& upper = definition.Level(ilvl - 1);
        if (!upper.own_number) continue;
        definition.is_outline = true;
        level.prefix = OutlinePrefix(level, upper);
    }
}

}  // namespace

const LevelRecord& AbstractNumRecord::Level(std::size_t ilvl) const {
    const auto found = levels.find(ilvl);
    return found == levels.end() ? UndefinedLevel(ilvl) : found->second;
}

const LevelOverride* NumRecord::Override(std::size_t ilvl) const {
    const auto found = overrides.find(ilvl);
    return found == overrides.end() ? nullptr : &found->second;
}

const LevelRecord* NumRecord::Level(std::size_t ilvl) const {
    // An override that has only a start value falls through to the definition's level.
    if (const LevelOverride* override = Override(ilvl); override && override->level) return override->level.get();
    return definition ? &definition->Level(ilvl) : nullptr;
}

// A definition without levels borrows those of the first one with the same template code.
void NumberingDefinitions::LinkNumberingInstances() {
    std::map<std::uint32_t, const AbstractNumRecord*> lenders;
    for (auto& [id, definition] : abstracts) {
        FinalizeAbstractNum(definition);
        // The first in order of id lends, not the first in the file.
        if (!definition.levels.empty()) lenders.try_emplace(definition.template_code, &definition);
    }
    for (auto& [num_id, instance] : instances) {
        const auto named = abstracts.find(instance.abstract_id);
        if (named == abstracts.end()) continue;
        const AbstractNumRecord& definition = named->second;
        const auto lender = lenders.find(definition.template_code);
        // The instance keeps its own abstract_id, so borrowed levels are counted apart from the
        // lender's list.
        instance.definition = definition.levels.empty() && lender != lenders.end() ? lender->second : &definition;
    }
}

}  // namespace qn
