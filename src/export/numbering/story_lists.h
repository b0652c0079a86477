#pragma once

#include <array>
#include <cstdint>

#include "export/numbering/list_definitions.h"

namespace qn {

// Counts the list paragraphs of one story as the host does, and gives each the list that shows the same number. Each
// story gets a new one.
class StoryLists {
public:
    // Only the bullets of a text frame share the definitions made for styles.
    StoryLists(ListDefinitions& definitions, bool in_text_frame)
        : definitions_(definitions), in_text_frame_(in_text_frame) {}

    // For each paragraph whose list format IsList, in the order of the text.
    ListReference BuildListDefinitions(const ListItem& item);

private:
    struct LevelState {
        std::array<std::uint32_t, kHostListKindCount> last_numbers{};  // 0 when there is none
        std::uint32_t num_id = 0;
        bool skipped = false;  // a deeper paragraph jumped over the level

        std::uint32_t& LastNumber(HostListKind kind) { return last_numbers[static_cast<std::size_t>(kind)]; }
    };

    struct ListCounterState {
        std::array<LevelState, kListLevelCount> levels;
        std::uint32_t last_level = 0;

        std::uint32_t Count(const ExportListLevel& level, const ListFormatRecord& list);
        void MoveTo(ListReference list);
    };

    std::uint32_t AssignNumbered(ExportListLevel& level, const ListFormatRecord& list);
    // Whether the list's definition gives the level that start, or no start yet.
    bool StartsAlike(std::uint32_t num_id, const ExportListLevel& level) const;
    ExportListLevels UpperLevels(ListCounterState& counters, std::uint32_t level) const;

    ListDefinitions& definitions_;
    bool in_text_frame_ = false;
    // The host counts the two sorts of list apart.
    ListCounterState plain_;
    ListCounterState outline_;
};

}  // namespace qn
