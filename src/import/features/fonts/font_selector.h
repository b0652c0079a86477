#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "import/features/fonts/code_page_signatures.h"
#include "import/properties/char_format.h"

namespace qn {

class FontTable;
class RunCommitter;
class Theme;
struct FormatState;
struct Story;

// Stands for no character in particular, where a run needs a font before it has text.
inline constexpr char16_t kNeutralChar = 1;

// The font in which a character is shown.
struct FontChoice {
    // Beside the real charsets: ANSI text in a Hebrew or Arabic font, and no choice made yet.
    static constexpr std::uint8_t kForcedAnsi = 254;
    static constexpr std::uint8_t kNoCharset = 255;

    std::uint32_t font = 0;  // in the FontTable
    std::uint16_t language = 0;
    std::uint8_t charset = kNoCharset;

    bool operator==(const FontChoice&) const = default;
};

// Chooses, for each character, one of the current run format's four fonts, a charset and a language.
class FontSelector {
public:
    FontSelector(const Story& story, const FormatState& formats, const FontTable& fonts, const Theme& theme,
                 RunCommitter& runs);

    // To be called before the character is appended: a new choice first commits the text that is pending.
    void SelectFontForChar(char16_t c);

    // Does so for the first character of a text that is not empty, and tells for how many characters from there on the
    // choice holds.
    std::size_t SelectFontForText(std::u16string_view text);

    const FontChoice& LastChoice() const { return last_; }
    void SetLastChoice(const FontChoice& choice) { last_ = choice; }

private:
    FontChoice Choose(char16_t c) const;
    FontSlot SlotOf(char16_t c) const;
    std::uint8_t CharsetInFont(const FontChoice& choice, char16_t c) const;
    std::uint8_t CharsetForChar(std::uint32_t font, char16_t c) const;
    std::uint8_t RightToLeftCharset(std::uint16_t language) const;

    const Story& story_;
    const FormatState& formats_;
    const FontTable& fonts_;
    const Theme& theme_;
    RunCommitter& runs_;
    FontChoice last_;
    SystemCodePages code_pages_ = ProbeCodePages();
    mutable std::map<std::uint16_t, std::optional<std::uint8_t>> charset_of_language_;  // saves asking the system
};

}  // namespace qn
