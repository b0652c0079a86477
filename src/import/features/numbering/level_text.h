#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "import/features/numbering/level_record.h"

// A level's text is a pattern such as "Chapter %1.%2)", in which %1 to %9 stand for the numbers of the levels. The host
// knows only a prefix and a suffix around the level's own number; in an outline it puts the whole label of the level
// above in front of them.

namespace qn {

// Four times what word processors allow. The text is looked at for every paragraph of its level.
inline constexpr std::size_t kMaxLevelTextLength = 1024;

// Finds the level's own number and the prefix and suffix. A text without any number makes the level a bullet when it is
// one character, and a label of plain text otherwise.
void AnalyzeLevelText(LevelRecord& level);

// What stands between the number of `upper` and that of the level, less the part that the suffix of `upper` shows.
std::u16string_view OutlinePrefix(const LevelRecord& level, const LevelRecord& upper);

bool ShowsOwnNumber(const LevelRecord& level);

// The first character outside a placeholder, unless the level's own number comes before it.
std::optional<char16_t> BulletCharacter(const LevelRecord& level);

std::u16string_view TextBeforeFirstNumber(const LevelRecord& level);

}  // namespace qn
