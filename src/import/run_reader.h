#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "import/parser.h"
#include "import/properties/char_format.h"

namespace qn {

class DrawingReader;
class FieldReader;
class FontSelector;
class FormatReader;
class RunCommitter;
class SymbolWriter;
struct FormatState;
struct Story;

// A w:r and its content.
class RunReader {
public:
    RunReader(Parser& parser, Story& story, FormatState& formats, FormatReader& format_reader,
              FontSelector& font_selector, RunCommitter& runs, FieldReader& fields, SymbolWriter& symbols,
              DrawingReader& drawings);

    void BeginRun();

    // What reads a ruby base, which holds what a paragraph may (wrappers, controls, runs) and is read as its text.
    void SetRubyBaseReader(ElementHandler inline_content) { ruby_base_reader_ = inline_content; }

    // The one way for run text into the story. Does nothing where no text may be written.
    void AppendText(std::u16string_view text);

private:
    void OnRunChild();
    void OnText();
    void OnRunPropertiesEnd();
    void OnBreak();
    void OnDrawing();
    void OnRuby();
    void OnRubyChild();
    void EndRuby();
    void AppendChar(char16_t c) { AppendText({&c, 1}); }
    std::u16string_view StorableText(std::u16string_view text);

    Parser& parser_;
    Story& story_;
    FormatState& formats_;
    FormatReader& format_reader_;
    FontSelector& font_selector_;
    RunCommitter& runs_;
    FieldReader& fields_;
    SymbolWriter& symbols_;
    DrawingReader& drawings_;
    std::u16string storable_text_;
    ElementHandler ruby_base_reader_;
    // The run that holds the outermost ruby, whose base runs are read as runs of their own.
    CCharFormat ruby_run_;
    std::size_t ruby_depth_ = 0;
};

}  // namespace qn
