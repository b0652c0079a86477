#pragma once

#include <cstdint>

namespace qn {

class PackageIndex;
class Parser;
class Theme;

// The document-wide options of the settings part.
struct Settings {
    static constexpr std::int32_t kDefaultTabInterval = 720;
    // From this compatibility mode on, a table's indent is measured to its edge, not to the text of its first cell.
    static constexpr std::int32_t kTableIndentToEdgeMode = 15;

    std::int32_t default_tab_interval = kDefaultTabInterval;
    bool borders_surround_header = true;
    bool borders_surround_footer = true;
    bool even_and_odd_headers = false;
    bool shows_page_color = false;  // a reader leaves the page white without w:displayBackgroundShape
    bool html_paragraph_auto_spacing = true;
    bool tab_at_hanging_indent = true;
    std::int32_t compatibility_mode = 0;  // none given: the oldest

    bool IndentsTablesToText() const { return compatibility_mode < kTableIndentToEdgeMode; }
};

// Reads the settings part, if there is one, and lets it rearrange the colours of the theme.
void ReadSettingsPart(PackageIndex& package, Parser& parser, Settings& settings, Theme& theme);

}  // namespace qn
