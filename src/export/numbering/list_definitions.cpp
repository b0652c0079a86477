/*
 * Stores numbering as definitions, each a set of levels, and instances that point at a definition
 * by index. AddDefinition makes both together; ContinueList and RestartList then fill a free level
 * of the definition or add instances to it, and answer 0 when the list needs a new definition.
 * Bullets instead go through two pools that are searched for an equal label first. Both deques
 * only grow at the end, so references and pointers to their elements stay valid.
 */
#include "export/numbering/list_definitions.h"

#include <utility>

#include "base/numeric.h"

namespace qn {
namespace {

bool HasLabel(const ExportListLevels& levels, const ExportListLevel& level) {
    const auto found = levels.find(level.level);
    return found != levels.end() && found->second.label == level.label;
}

}  // namespace

// Ids count from 1. An id of 0 wraps round to the largest 32-bit value here, so at() throws rather
// than reading a wrong element.
const ExportListDefinition& ListDefinitions::DefinitionOf(std::uint32_t num_id) const {
    return definitions_[instances_.at(num_id - 1).definition];
}

ListReference ListDefinitions::AddStyleList(const ListItem& item, std::u16string_view style_id) {
    std::optional<ExportListLevel> level = ListLevelFromHost(item, fonts_);
    if (!level) return {};
    level->style_id = style_id;
    const bool is_outline = !level->IsBullet() && (item.format.list.flags & ListFormatRecord::kOutline) != 0;
    const std::uint32_t num_id = AddDefinition(*level, is_outline);
    if (level->IsBullet()) style_bullets_.Add(definitions_.back(), *level);
    return {num_id, level->level};
}

// The pools in use are searched for an equal label before either is filled, so no definition grows
// while one that fits exists. Ids start at 1, which leaves 0 to mean not found at each step.
std::uint32_t ListDefinitions::FindOrAddBullet(const ExportListLevel& level, bool share_with_styles) {
    std::uint32_t num_id = share_with_styles ? style_bullets_.Find(level) : 0;
    if (num_id == 0) num_id = paragraph_bullets_.Find(level);
    if (num_id == 0 && share_with_styles) num_id = style_bullets_.FillFreeLevel(level);
    if (num_id == 0) num_id = paragraph_bullets_.FillFreeLevel(level);
    if (num_id == 0) {
        num_id = AddDefinition(level, false);
        paragraph_bullets_.Add(definitions_.back(), level);
    }
    return num_id;
}

std::uint32_t ListDefinitions::AddDefinition(const ExportListLevel& level, bool is_outline,
                                             ExportListLevels upper_levels) {
    // The size is the index that the definition takes below, so the instance must be added before
    // push_back.
    const std::uint32_t num_id = AddInstance(definitions_.size());
    upper_levels.emplace(level.level, level);
    definitions_.push_back({.levels = std::move(upper_levels),
                            .is_bullet = level.IsBullet(),
                            .is_outline = is_outline,
                            .base_instance = num_id});
    return num_id;
}

std::uint32_t ListDefinitions::ContinueList(std::uint32_t num_id, const ExportListLevel& level) {
    const ExportListInstance& instance = instances_.at(num_id - 1);
    ExportListDefinition& definition = definitions_[instance.definition];
    const auto [slot, was_free] = definition.levels.try_emplace(level.level, level);
    if (was_free) return definition.base_instance;

    if (HasLabel(instance.overrides, level)) return num_id;
    const ExportListLevel& defined = slot->second;
    if (defined.label == level.label) {
        return instance.overrides.contains(level.level) ? definition.base_instance : num_id;
    }
    return defined.label.kind == level.label.kind ? FindOrAddOverride(instance.definition, level) : 0;
}

std::uint32_t ListDefinitions::RestartList(std::uint32_t num_id, const ExportListLevel& level) {
    const std::size_t index = instances_.at(num_id - 1).definition;
    ExportListDefinition& definition = definitions_[index];
    const auto [slot, was_free] = definition.levels.try_emplace(level.level, level);
    if (was_free) return definition.base_instance;
    if (slot->second.label.kind != level.label.kind) return 0;

    const std::uint32_t restarted = AddInstance(index);
    ExportListInstance& instance = instances_.back();
    instance.restarts.emplace(level.level, level.start);
    if (slot->second.label != level.label) instance.overrides.emplace(level.level, level);
    return restarted;
}

std::uint32_t ListDefinitions::AddInstance(std::size_t definition) {
    instances_.push_back({.definition = definition});
    return Narrow<std::uint32_t>(instances_.size());
}

std::uint32_t ListDefinitions::FindOrAddOverride(std::size_t definition_index, const ExportListLevel& level) {
    ExportListDefinition& definition = definitions_[definition_index];
    auto& by_label = definition.instance_by_label[level.level];
    if (const auto found = by_label.find(level.label); found != by_label.end()) return found->second;

    std::vector<std::uint32_t>& instances = definition.overriding_instances;
    // The nth differing label of a level goes to the nth overriding instance, and the levels share
    // these instances. With labels B and C at level 0, by_label.size() is 0 and then 1, giving
    // instances[0] and instances[1]; a first label at level 1 finds size 0 again and reuses
    // instances[0].
    if (by_label.size() == instances.size()) instances.push_back(AddInstance(definition_index));
    const std::uint32_t num_id = instances[by_label.size()];
    by_label.emplace(level.label, num_id);

    ExportListLevel& added = instances_[num_id - 1].overrides[level.level] = level;
    // Keeps the definition's start: a paragraph that goes on at 5 arrives with start 5, but its
    // override must not move a list that starts at 1.
    added.start = definition.levels.at(level.level).start;
    return num_id;
}

void ListDefinitions::BulletPool::Add(ExportListDefinition& definition, const ExportListLevel& level) {
    definitions.push_back(&definition);
    // Two styles may bring the same label; try_emplace keeps the first one's instance for Find.
    instance_by_label[level.level].try_emplace(level.label, definition.base_instance);
}

std::uint32_t ListDefinitions::BulletPool::Find(const ExportListLevel& level) const {
    const auto& by_label = instance_by_label[level.level];
    const auto found = by_label.find(level.label);
    return found == by_label.end() ? 0 : found->second;
}

std::uint32_t ListDefinitions::BulletPool::FillFreeLevel(const ExportListLevel& level) {
    // The reference points into known_full, so a scan resumes where the last one ended. Levels are
    // never removed from a definition, so those passed over stay full at this level.
    for (std::size_t& next = known_full[level.level]; next < definitions.size(); ++next) {
        ExportListDefinition& definition = *definitions[next];
        if (!definition.levels.try_emplace(level.level, level).second) continue;
        instance_by_label[level.level].emplace(level.label, definition.base_instance);
        return definition.base_instance;
    }
    return 0;
}

}  // namespace qn
