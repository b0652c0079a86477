#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "hostdoc/records/format_records.h"
#include "import/features/numbering/numbering_definitions.h"

namespace qn {

// What counting one paragraph gives.
struct ListCount {
    std::optional<std::int32_t> number;  // nothing when the level shows none
    bool restarts = false;
    // The override that formatted the last paragraph of the level above, while it is in force.
    const LevelRecord* upper_override = nullptr;
};

// Counts list paragraphs by the rules of WordprocessingML. It holds only the lists that have been used, so a new one
// costs nothing.
class ListCounters {
public:
    // For the next paragraph of that instance and level.
    ListCount Count(const NumRecord& instance, std::size_t ilvl);

    // The number that a level of the instance's definition stands at, as a deeper level shows it: its last, or the
    // one that it implies.
    std::int32_t ShownNumber(const NumRecord& instance, std::size_t ilvl) const;

private:
    struct Counter {
        std::int32_t value = 1;
        bool running = false;  // `value` has been used, so the next paragraph gets the one after it

        std::int32_t Next();
    };

    struct LevelCount {
        Counter counter;
        // A deeper paragraph came first, which stands for the level's first number as well.
        bool implied = false;
        // The highest level, from 1, that has had a paragraph since this level had its last; 0 when there is none.
        std::size_t interrupted_by = 0;
        const LevelRecord* override_in_force = nullptr;
    };

    struct DefinitionCount {
        explicit DefinitionCount(const AbstractNumRecord& definition);

        void ImplyUpperLevels(const AbstractNumRecord& definition, std::size_t ilvl);
        bool EnterLevel(const LevelRecord& defined, const LevelRecord& shown);
        void InterruptDeeperLevels(std::size_t ilvl);

        std::array<LevelCount, kListLevelCount> levels;
        std::optional<std::size_t> last_level;
        std::size_t deepest_level = 0;
    };

    ListCount CountInDefinition(const NumRecord& instance, const LevelRecord& shown);
    ListCount CountInOverride(const LevelOverride& override);

    // The counter of an override, and whether this is its first use.
    std::pair<Counter&, bool> UseOverride(const LevelOverride& override);

    std::map<std::int32_t, DefinitionCount> definitions_;  // by abstract id
    std::map<const LevelOverride*, Counter> overrides_;
};

}  // namespace qn
