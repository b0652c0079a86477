#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/xml/node.h"
#include "export/style_table.h"
#include "hostdoc/format_records.h"

namespace qn {

// The character formatting of a run.
struct RunFormat {
    const FontRec& font;
    std::uint32_t color = kHostAutoColor;
    std::uint32_t background = kHostNoBackground;
    std::int16_t baseline = 0;
    std::uint16_t language = 0;
    bool no_proofing = false;
};

// Fills the w:rPr of runs. One serves a whole export, for it remembers the tag of each language.
class RunPropertyWriter {
public:
    // Writes what differs from the style of the run's paragraph, or everything when there is none.
    void WriteRunProps(CXmlNode rPr, const RunFormat& run, const ExportStyleEntry* paragraph_style);

    // Whether the two runs get the same w:rPr. Such runs read back as one.
    bool WritesAlike(const RunFormat& first, const RunFormat& second, const ExportStyleEntry* paragraph_style);

private:
    std::u16string_view LanguageTagOf(const RunFormat& run);
    const std::u16string& GetLanguageTag(std::uint16_t language);

    std::unordered_map<std::uint16_t, std::u16string> language_tags_;  // empty for a language without a tag
};

// Fills the w:rPr of a style with what differs from its base.
void WriteStyleRunProps(CXmlNode rPr, const ExportStyleEntry& style);

// Whether that w:rPr names the style's face. A character style may keep a face that it does not give.
bool WritesStyleFace(const ExportStyleEntry& style);

// Appends a w:rPr that gives the paragraph mark the size of a FontRec::height.
void WriteParagraphMarkSize(CXmlNode pPr, std::int16_t height);

// Sets the four faces of a w:rFonts.
void SetFaces(CXmlNode rFonts, std::u16string_view face);

}  // namespace qn
