#pragma once

#include <cstdint>

#include "hostdoc/records/format_records.h"

namespace qn {

class FontSelector;
class FontTable;
class HostFields;
class StyleSheet;
class Theme;
struct FormatState;
struct Story;

// How the host shows a run format.
struct RunAppearance {
    FontRec font;
    std::int16_t baseline = 0;
    std::uint32_t color = kHostAutoColor;
    std::uint32_t background = kHostNoBackground;
};

// Turns the current run format into runs of the story.
class RunCommitter {
public:
    RunCommitter(Story& story, const FormatState& formats, const FontTable& fonts, const FontSelector& font_selector,
                 const Theme& theme, const StyleSheet& styles, const HostFields& fields);

    // Closes the text since the last commit into a run. Without such text it does nothing, unless `force` asks for an
    // empty run where one has a use: to carry the open field, or as the only run of an empty story.
    void CommitFormatRun(bool force = false);

    // The current run format in the font chosen last. This is all that a style needs.
    RunAppearance ConvertRunFormat() const;

private:
    std::uint16_t HostStyleId() const;

    Story& story_;
    const FormatState& formats_;
    const FontTable& fonts_;
    const FontSelector& font_selector_;
    const Theme& theme_;
    const StyleSheet& styles_;
    const HostFields& fields_;
};

}  // namespace qn
