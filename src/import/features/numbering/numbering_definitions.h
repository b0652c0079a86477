#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "import/features/numbering/level_record.h"

namespace qn {

// One w:abstractNum.
struct AbstractNumRecord {
    std::uint32_t template_code = 0;
    std::map<std::size_t, LevelRecord> levels;
    bool is_outline = false;  // a level shows the number of the level above

    // A level that is not defined is a decimal one without text.
    const LevelRecord& Level(std::size_t ilvl) const;
};

// One w:lvlOverride.
struct LevelOverride {
    std::unique_ptr<LevelRecord> level;
    std::optional<std::int32_t> start;
};

// One w:num. Instances with the same abstract id share one count.
struct NumRecord {
    std::int32_t abstract_id = 0;
    std::map<std::size_t, LevelOverride> overrides;
    const AbstractNumRecord* definition = nullptr;  // the one whose levels apply, which may be borrowed

    const LevelOverride* Override(std::size_t ilvl) const;

    // The level as this instance shows it; null when neither an override nor a definition has it.
    const LevelRecord* Level(std::size_t ilvl) const;
};

// The content of the numbering part.
struct NumberingDefinitions {
    std::map<std::int32_t, AbstractNumRecord> abstracts;
    std::map<std::int32_t, NumRecord> instances;

    // Once everything is read.
    void LinkNumberingInstances();
};

}  // namespace qn
