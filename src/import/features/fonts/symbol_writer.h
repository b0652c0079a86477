#pragma once

#include <cstdint>

namespace qn {

class FontTable;
class Parser;
class RunCommitter;
class RunReader;
class Theme;
struct FormatState;

// Writes single characters that bring their own font: w:sym and the SYMBOL field.
class SymbolWriter {
public:
    SymbolWriter(Parser& parser, FormatState& formats, FontTable& fonts, const Theme& theme, RunCommitter& runs,
                 RunReader& text)
        : parser_(parser), formats_(formats), fonts_(fonts), theme_(theme), runs_(runs), text_(text) {}

    void OnSym();

    // `font` is from FindOrAddSymbolFont and `size` in half-points; 0 keeps the run's.
    void InsertSymbolChar(char16_t c, std::uint32_t font, std::int32_t size);

private:
    Parser& parser_;
    FormatState& formats_;
    FontTable& fonts_;
    const Theme& theme_;
    RunCommitter& runs_;
    RunReader& text_;
};

}  // namespace qn
