#pragma once

#include <cstdint>

#include "import/properties/char_format.h"

namespace qn {

class CTblNesting;
class FontSelector;
class Numbering;
class Sections;
class StyleSheet;
struct FormatState;
struct PropertyTokenList;
struct Story;
struct StyleRecord;

// Lays the current formats of a paragraph, one layer over the other: the document defaults, the table style and its
// bands, the paragraph style, the list level. The paragraph's own properties come last, from the FormatReader.
class FormatLayers {
public:
    FormatLayers(Story& story, FormatState& formats, FontSelector& font_selector, const StyleSheet& styles,
                 Numbering& numbering, const Sections& sections, const CTblNesting& tables);

    // At the start of a w:p, whose element number is `key`.
    void ResetParagraphState(std::uint32_t key);

    // For a w:pStyle that names a style.
    void SetParagraphStyle(std::uint32_t style);

    // In a table the default style waits until it is clear that the paragraph names no other. Once per paragraph.
    void ReapplyParagraphStyle();

    // Once per paragraph.
    void ApplyParagraphNumbering();

    // The formats of a table style with its whole-table band; then the bands that the cnf_style bits select.
    void ApplyStyleFormats(const StyleRecord& style);
    void ApplyTableStyleConditions(const StyleRecord& style, std::uint32_t bands);

    // Before each header or footer, and after each style that is handed to the host.
    void ResetStoryState();

private:
    void Replay(const PropertyTokenList& properties, ReplayMode mode);
    void SetStyleFields(std::uint32_t style);

    Story& story_;
    FormatState& formats_;
    FontSelector& font_selector_;
    const StyleSheet& styles_;
    Numbering& numbering_;
    const Sections& sections_;
    const CTblNesting& tables_;
};

}  // namespace qn
