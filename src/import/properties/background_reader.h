#pragma once

#include <cstdint>
#include <optional>

namespace qn {

class Parser;
class Theme;

// Reads the page colour from w:background.
class BackgroundReader {
public:
    BackgroundReader(Parser& parser, const Theme& theme) : parser_(parser), theme_(theme) {}

    void OnBackground();

    // 0x00BBGGRR or kHostNoColor; nothing when the document has no w:background.
    std::optional<std::uint32_t> PageColor() const { return page_color_; }

private:
    void OnBackgroundChild();

    Parser& parser_;
    const Theme& theme_;
    std::optional<std::uint32_t> page_color_;
};

}  // namespace qn
