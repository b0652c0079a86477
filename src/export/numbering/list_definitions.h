#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "export/numbering/list_level.h"
#include "export/numbering/list_reference.h"

namespace qn {

// The levels that are defined, by their number.
using ExportListLevels = std::map<std::uint32_t, ExportListLevel>;

// One w:abstractNum.
struct ExportListDefinition {
    ExportListLevels levels;
    bool is_bullet = false;
    bool is_outline = false;          // the text of each level repeats those of the levels above
    std::uint32_t base_instance = 0;  // the one without overrides

    // The other instances. Those that override a level come first, one for each of its labels here.
    std::vector<std::uint32_t> overriding_instances;
    std::map<std::uint32_t, std::map<ListLabel, std::uint32_t>> instance_by_label;

    bool IsMultiLevel() const { return is_outline || levels.rbegin()->first > 0; }
};

// One w:num. Its id is its place, from 1.
struct ExportListInstance {
    std::size_t definition = 0;
    ExportListLevels overrides;
    // By level: the number that its first paragraph there starts the level again at.
    std::map<std::uint32_t, std::uint32_t> restarts;
};

// The lists of the whole package, rebuilt from the list formats of paragraphs and styles; the host has no lists of
// its own. Every operation answers the id of an instance.
class ListDefinitions {
public:
    explicit ListDefinitions(const FontList& fonts) : fonts_(fonts) {}

    const FontList& Fonts() const { return fonts_; }
    const std::deque<ExportListDefinition>& Definitions() const { return definitions_; }
    const std::deque<ExportListInstance>& Instances() const { return instances_; }
    const ExportListDefinition& DefinitionOf(std::uint32_t num_id) const;

    // Every style gets a definition of its own. The id must outlive this object.
    ListReference AddStyleList(const ListItem& item, std::u16string_view style_id);

    // Shares a bullet definition that has the level or has room for it.
    std::uint32_t FindOrAddBullet(const ExportListLevel& level, bool share_with_styles);

    std::uint32_t AddDefinition(const ExportListLevel& level, bool is_outline, ExportListLevels upper_levels = {});

    // An instance that goes on counting where `num_id` stands and has the level's label; 0 when the list cannot go on
    // because its numbers are of another kind.
    std::uint32_t ContinueList(std::uint32_t num_id, const ExportListLevel& level);

    // An instance of the same definition whose first paragraph at the level starts it again at the level's start, with
    // the level's label where that differs; 0 when the list's numbers there are of another kind. A list that starts
    // anew costs a w:num, not a definition.
    std::uint32_t RestartList(std::uint32_t num_id, const ExportListLevel& level);

private:
    // Bullet definitions in the order made, with an index for each level.
    struct BulletPool {
        std::vector<ExportListDefinition*> definitions;
        std::array<std::map<ListLabel, std::uint32_t>, kListLevelCount> instance_by_label;
        std::array<std::size_t, kListLevelCount> known_full{};  // so many of the first definitions have the level

        void Add(ExportListDefinition& definition, const ExportListLevel& level);
        std::uint32_t Find(const ExportListLevel& level) const;
        std::uint32_t FillFreeLevel(const ExportListLevel& level);
    };

    std::uint32_t AddInstance(std::size_t definition);
    std::uint32_t FindOrAddOverride(std::size_t definition_index, const ExportListLevel& level);

    const FontList& fonts_;
    std::deque<ExportListDefinition> definitions_;
    std::deque<ExportListInstance> instances_;
    BulletPool style_bullets_;
    BulletPool paragraph_bullets_;
};

}  // namespace qn
