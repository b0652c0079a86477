#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hostdoc/records/format_records.h"
#include "import/features/numbering/level_record.h"

// A level's text is a pattern such as "Chapter %1.%2)", in which %1 to %9 stand for the numbers of the levels. The host
// knows only a prefix and a suffix around the level's own number; in an outline it puts the whole label of the level
// above in front of them.

namespace qn {

// As long as word processors let a level's text be.
inline constexpr std::size_t kMaxLabelLength = 256;
// Four times that. The text is looked at for every paragraph of its level.
inline constexpr std::size_t kMaxLevelTextLength = 4 * kMaxLabelLength;

// A level's number as the host shows it; of the kind `none` where the level shows none.
struct LevelNumber {
    std::uint16_t number = 0;
    HostListKind kind = HostListKind::none;
};

// "12", "l" or "XII"; empty for a level that shows no number.
std::u16string LevelNumberText(LevelNumber shown);

// Finds the level's own number and the prefix and suffix. A text without the level's own number is a label of plain
// text, or a bullet when it is one character and shows no number at all. The level counts on either way.
void AnalyzeLevelText(LevelRecord& level);

// What stands between the number of `upper` and that of the level, less the part that the suffix of `upper` shows.
std::u16string_view OutlinePrefix(const LevelRecord& level, const LevelRecord& upper);

// The text before the level's own number, with the numbers of the levels above it in place of their placeholders:
// "3.1." for "%1.%2.%3", "III.a." for "%1.%2.%3" of Roman and letter levels above. `upper_numbers` holds them from the
// first level on. Nothing when the label would be longer than kMaxLabelLength.
std::optional<std::u16string> UpperLabel(const LevelRecord& level, std::span<const LevelNumber> upper_numbers);

// The whole label of a level that shows no number of its own: "1." for "%1." at the second level. Of a level whose
// format is "none", the text before its first number.
std::optional<std::u16string> TextLabel(const LevelRecord& level, std::span<const LevelNumber> upper_numbers);

// The first character outside a placeholder, unless the level's own number comes before it.
std::optional<char16_t> BulletCharacter(const LevelRecord& level);

}  // namespace qn
